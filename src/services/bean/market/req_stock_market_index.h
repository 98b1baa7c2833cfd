#pragma once

#include "utils/common/ordered_json_map.h"

// Body of "apix/v1/hqdata/GetMainIndexMsg"; the main window asks for market type 3.
struct ReqStockMarketIndex {
  int marketType = 3;

  // {"isDelay": 1, "marketType"}: quotes are always asked delayed.
  OrderedJsonMap toJson() const {
    return OrderedJsonMap{{QStringLiteral("isDelay"), 1}, {QStringLiteral("marketType"), marketType}};
  }
};
