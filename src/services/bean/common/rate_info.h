#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One exchange rate: its name (the key of the rate table) and the rate as
// decimal text.
struct RateInfo {
  QString name;
  QString value;

  // Nothing unless "name" is text; an absent or null "value" reads as
  // empty, a value of another type fails.
  static std::optional<RateInfo> fromJson(const QJsonObject& json);
  // "name", "value".
  OrderedJsonMap toJson() const;
};
