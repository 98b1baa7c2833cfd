#pragma once

#include <QString>

// What the trade page holds; the page itself is still a stand-in.
struct TradeState {
  // The algorithmic order whose stock orders the open-orders list shows after
  // a jump from the algorithmic-order list; 0 when none.
  qint64 algoId = 0;
  // The security a list last handed to the order form in front.
  QString chosenInnerCode;
};
