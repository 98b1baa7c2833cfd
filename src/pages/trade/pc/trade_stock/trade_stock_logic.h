#pragma once

#include "pages/trade/pc/trade_stock/trade_stock_state.h"
#include "router/qd_logic.h"
#include "utils/eventbus/event_subscription.h"

#include <memory>

// Controller of the buy/sell segment. Registered, so that an order pane
// built again finds the segment as it was left.
class TradeStockLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit TradeStockLogic(TradeStockState* state = new TradeStockState()) : state_(state) {}

  TradeStockState* state() const { return state_.get(); }

  void onInit() override;
  void onClose() override;

  // Shows the form of segment `index`.
  void switchSeg(int index);

 Q_SIGNALS:
  // The pager was replaced (the pane came back): views follow the new one.
  void pagerReplaced();

 private:
  std::unique_ptr<TradeStockState> state_;
  EventSubscription streamTradeType_;
};
