#pragma once

#include "services/bean/market/optional_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>

#include <optional>

// Reply of "FinanceAppAPI/trade/queryUserOptionalCommodity": the watchlist's
// groups. Every key is required; a reply that makes no record is dropped.
struct RespOptionalList {
  QString code;
  QList<OptionalList> data;
  QString msg;

  static std::optional<RespOptionalList> fromJson(const QJsonObject& reply);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};
