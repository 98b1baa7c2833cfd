#pragma once

#include "pages/trade/pc/quick_trade_stock/quick_trade_stock_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the quick order window; holds its state until the order form exists.
class QuickTradeStockLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit QuickTradeStockLogic(QuickTradeStockState* state = new QuickTradeStockState()) : state_(state) {}

  QuickTradeStockState* state() const { return state_.get(); }

 private:
  std::unique_ptr<QuickTradeStockState> state_;
};
