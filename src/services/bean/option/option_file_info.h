#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One stored contract file as the upload answers it: its identifier (which
// the attach sends as "url"), its address and its name as stored. All three
// are required.
struct OptionFileInfo {
  QString object_id;
  QString url;
  QString fileName;

  static std::optional<OptionFileInfo> fromJson(const QJsonObject& json);
  // "object_id", "url", "fileName".
  OrderedJsonMap toJson() const;

  bool operator==(const OptionFileInfo&) const = default;
};
