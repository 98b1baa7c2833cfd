#pragma once

#include "services/bean/trade/trade_pool_info.h"

#include <QList>

// What the lending-pool list shows: the rows of the last reply (in the
// server's order until a sort), the code sort and the highlighted row.
struct TradePoolState {
  enum CodeSort { kDefault = 0, kDescending = 1, kAscending = 2 };

  int codeSort = kDefault;
  QList<TradePoolInfo> rows;
};
