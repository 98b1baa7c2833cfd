#pragma once

#include "pages/trade/pc/trade_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the trade page; a stand-in that only holds its state so that the
// route table and the registry already know its type.
class TradeLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit TradeLogic(TradeState* state = new TradeState()) : state_(state) {}

  TradeState* state() const { return state_.get(); }

 private:
  std::unique_ptr<TradeState> state_;
};
