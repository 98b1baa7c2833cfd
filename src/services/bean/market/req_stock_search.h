#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of "FinanceAppAPI/trade/queryCommodityByName".
struct ReqStockSearch {
  QString name;  // what the user typed
  int type = 3;
  int trs = 0;

  // {"name", "type", "trs"}
  OrderedJsonMap toJson() const {
    return OrderedJsonMap{{QStringLiteral("name"), name}, {QStringLiteral("type"), type}, {QStringLiteral("trs"), trs}};
  }
};
