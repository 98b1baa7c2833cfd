#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// A stored receipt picture: the reply's data of the upload. A missing or
// null text reads as ""; a member of another type makes no record.
struct RespUploadPicture {
  QString url;       // the stored picture's address; held, not used
  QString objectId;  // "object_id": the id a deposit notice quotes

  static std::optional<RespUploadPicture> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;

  bool operator==(const RespUploadPicture&) const = default;
};
