#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of "apix/v1/hqdata/GetCurrentKline".
struct ReqStockKLine {
  int businType = 0;   // see StockInfo::businType
  QString contractNo;  // the security's inner code
  int klineType = 0;   // 1, 5, 10, 30, 60 minutes; 24 day; 168 week; 720 month
  int limit = 0;       // newest candles wanted

  // {"businType", "contractNo", "klineType", "limit", "isDelay": 1}
  OrderedJsonMap toJson() const {
    return OrderedJsonMap{{QStringLiteral("businType"), businType},
                          {QStringLiteral("contractNo"), contractNo},
                          {QStringLiteral("klineType"), klineType},
                          {QStringLiteral("limit"), limit},
                          {QStringLiteral("isDelay"), 1}};
  }
};
