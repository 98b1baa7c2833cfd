#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of "FinanceAppAPI/trade/queryCommodityOpenTime".
struct ReqTradeTime {
  int type = 3;
  QString id;  // the security's id as decimal text

  // {"type", "id"}
  OrderedJsonMap toJson() const { return OrderedJsonMap{{QStringLiteral("type"), type}, {QStringLiteral("id"), id}}; }
};
