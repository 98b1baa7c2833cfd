#pragma once

#include "services/bean/market/stock_search_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// Reply of "FinanceAppAPI/trade/queryCommodityByName". Every key is required.
struct RespStockSearch {
  QString code;
  QList<StockSearchInfo> data;
  QString msg;

  static std::optional<RespStockSearch> fromJson(const QJsonObject& json);
  // "code", "data", "msg".
  OrderedJsonMap toJson() const;
};
