/*
 * Changes the shown segment, ignoring an index without a button, and passes close requests on as a
 * signal.
 */
#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_logic.h"

void QuickTradeStockLogic::switchSeg(int index) {
  if (index < 0 || index >= state_->buttonList.size()) return;
  state_->index = index;
  update();
}

void QuickTradeStockLogic::closePop() { Q_EMIT closeRequested(); }
