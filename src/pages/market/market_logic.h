#pragma once

#include "pages/market/market_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the market quote list; a stand-in that only holds its state so that the
// route table and the registry already know its type.
class MarketLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MarketLogic(MarketState* state = new MarketState()) : state_(state) {}

  MarketState* state() const { return state_.get(); }

 private:
  std::unique_ptr<MarketState> state_;
};
