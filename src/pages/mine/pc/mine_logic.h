#pragma once

#include "pages/mine/pc/mine_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the funds page; a stand-in that only holds its state so that the
// route table and the registry already know its type.
class MineLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MineLogic(MineState* state = new MineState()) : state_(state) {}

  MineState* state() const { return state_.get(); }

 private:
  std::unique_ptr<MineState> state_;
};
