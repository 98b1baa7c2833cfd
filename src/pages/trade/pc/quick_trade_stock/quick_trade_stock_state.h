#pragma once

#include "pages/splash/splash_state.h"

#include <QStringList>

// The quick order window: its "买入"/"卖出" segments and the security it was
// opened with (none from the main window's order button).
struct QuickTradeStockState {
  enum Segment { kBuy = 0, kSell = 1 };

  QStringList buttonList = {QStringLiteral("买入"), QStringLiteral("卖出")};  // text keys
  int index = kBuy;
  StockRef stockInfo;
};
