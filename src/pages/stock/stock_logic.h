#pragma once

#include "pages/stock/stock_state.h"
#include "pages/optional/optional_logic.h"
#include "router/controller_registry.h"
#include "router/qd_logic.h"

#include <QPointer>

#include <memory>

// Controller of the stock detail; a stand-in that holds its state and the watchlist
// controller it reads, looked up when it is made.
class StockLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit StockLogic(StockState* state = new StockState())
      : state_(state), optional_(ControllerRegistry::find<OptionalLogic>()) {}

  StockState* state() const { return state_.get(); }
  OptionalLogic* optionalLogic() const { return optional_; }

 private:
  std::unique_ptr<StockState> state_;
  QPointer<OptionalLogic> optional_;
};
