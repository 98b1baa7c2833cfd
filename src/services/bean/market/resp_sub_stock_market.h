#pragma once

#include "services/bean/market/sub_stock_market_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// Reply of "FinanceAppAPI/user/queryUserSub". Every key is required.
struct RespSubStockMarket {
  QString code;
  SubStockMarketInfo data;
  QString msg;

  static std::optional<RespSubStockMarket> fromJson(const QJsonObject& json);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};
