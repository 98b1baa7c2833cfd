#pragma once

#include "pages/main/page_controller.h"

#include <QStringList>

#include <memory>

// The buy/sell segment of the trade page's order pane.
struct TradeStockState {
  enum Segment { kBuy = 0, kSell = 1 };

  QStringList buttonList = {QStringLiteral("买入"), QStringLiteral("卖出")};  // text keys
  int selected = kBuy;
  // The pager of the two forms; replaced, at the selected segment, whenever
  // the order pane comes back after a collapse.
  std::unique_ptr<PageController> pageController = std::make_unique<PageController>(kBuy);
};
