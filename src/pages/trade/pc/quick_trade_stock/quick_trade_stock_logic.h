#pragma once

#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the quick order window: the shown segment and the way out.
// The window owns it with the two forms' controllers.
class QuickTradeStockLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit QuickTradeStockLogic(QuickTradeStockState* state = new QuickTradeStockState()) : state_(state) {}

  QuickTradeStockState* state() const { return state_.get(); }

  void onClose() override { beginClose(); }

  // Shows the form of segment `index` (0 buy, 1 sell).
  void switchSeg(int index);
  // The close icon: the window closes, which ends the three controllers.
  void closePop();

 Q_SIGNALS:
  void closeRequested();

 private:
  std::unique_ptr<QuickTradeStockState> state_;
};
