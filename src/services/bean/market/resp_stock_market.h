#pragma once

#include "services/bean/market/stock_market_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The market table: the reply of "FinanceAppAPI/trade/queryMarkets". Every
// key is required; "code" and "msg" must be text.
struct RespStockMarket {
  QString code;
  QList<StockMarketInfo> data;
  QString msg;

  static std::optional<RespStockMarket> fromJson(const QJsonObject& json);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};
