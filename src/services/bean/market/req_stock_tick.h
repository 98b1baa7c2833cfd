#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of "apix/v1/hqdata/GetTick".
struct ReqStockTick {
  int businType = 0;   // see StockInfo::businType
  QString contractNo;  // one inner code or several joined by "," (a trailing "," allowed)
  int tickType = 1;

  // {"businType", "contractNo", "tickType", "isDelay": 1}
  OrderedJsonMap toJson() const {
    return OrderedJsonMap{{QStringLiteral("businType"), businType},
                          {QStringLiteral("contractNo"), contractNo},
                          {QStringLiteral("tickType"), tickType},
                          {QStringLiteral("isDelay"), 1}};
  }
};
