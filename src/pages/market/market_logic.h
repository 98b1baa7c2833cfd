#pragma once

#include "pages/market/market_state.h"
#include "router/qd_logic.h"
#include "services/bean/market/stock_info.h"

#include <memory>

// Controller of the market quote list. Until the list is built it holds its
// state and opens a chosen stock on the stock detail page.
class MarketLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MarketLogic(MarketState* state = new MarketState()) : state_(state) {}

  MarketState* state() const { return state_.get(); }

  // Shows `stock` on the stock detail page (page 2 of the main window).
  void onStockDoubleClick(const std::shared_ptr<const StockInfo>& stock);

 private:
  std::unique_ptr<MarketState> state_;
};
