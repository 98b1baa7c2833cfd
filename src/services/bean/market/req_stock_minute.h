/*
 * Names one security by business type and contract number and writes them as a request body, with
 * isDelay fixed at 1.
 */
#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of "apix/v1/hqdata/GetCurrentFenShi".
struct ReqStockMinute {
  int businType = 0;
  QString contractNo;

  // {"businType", "contractNo", "isDelay": 1}
  OrderedJsonMap toJson() const {
    return OrderedJsonMap{{QStringLiteral("businType"), businType},
                          {QStringLiteral("contractNo"), contractNo},
                          {QStringLiteral("isDelay"), 1}};
  }
};
