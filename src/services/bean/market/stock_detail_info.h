#pragma once

#include <QString>

// One row of the stock detail's tick-by-tick list: a live quote's time text
// ("TAPIDTSTAMP"), traded quantity ("QLastQty") and price ("QLastPrice").
// It has no JSON form.
struct StockDetailInfo {
  QString time;
  double num = 0;
  double price = 0;
};
