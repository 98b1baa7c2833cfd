#pragma once

#include "pages/optional/optional_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the watchlist; a stand-in that only holds its state so that the
// route table and the registry already know its type.
class OptionalLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit OptionalLogic(OptionalState* state = new OptionalState()) : state_(state) {}

  OptionalState* state() const { return state_.get(); }

 private:
  std::unique_ptr<OptionalState> state_;
};
