#pragma once

#include "services/bean/market/stock_market_index_info.h"
#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The main-index message reply of "apix/v1/hqdata/GetMainIndexMsg". Unlike
// the other replies its "code" is an integer: the text "0" fails.
struct RespStockMarketIndex {
  qint64 code = 0;
  QString msg;
  StockMarketIndexInfo data;

  static std::optional<RespStockMarketIndex> fromJson(const QJsonObject& json);
  // "code", "msg", "data".
  OrderedJsonMap toJson() const;
};
