#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>

#include <optional>

// Reply of "FinanceAppAPI/trade/queryUserOptionalCommodity". Holds the
// whole reply map as it came; the watchlist reads its groups.
struct RespOptionalList {
  OrderedJsonMap json;

  static std::optional<RespOptionalList> fromJson(const QJsonObject& reply) {
    return RespOptionalList{OrderedJsonMap::fromJsonObject(reply)};
  }
  OrderedJsonMap toJson() const { return json; }
};
