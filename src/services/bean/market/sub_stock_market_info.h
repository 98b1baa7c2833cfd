#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>

#include <optional>

// The user's quote subscription. "open" 2 or 3 means real-time quotes.
struct SubStockMarketInfo {
  qint64 userType = 0;
  qint64 open = 0;

  bool realTime() const { return open == 2 || open == 3; }

  static std::optional<SubStockMarketInfo> fromJson(const QJsonObject& json);
  // "userType", "open".
  OrderedJsonMap toJson() const;
};
