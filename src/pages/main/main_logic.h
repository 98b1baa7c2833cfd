#pragma once

#include "pages/main/main_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the main window; a stand-in that only holds its state so that the
// route table and the registry already know its type.
class MainLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MainLogic(MainState* state = new MainState()) : state_(state) {}

  MainState* state() const { return state_.get(); }

 private:
  std::unique_ptr<MainState> state_;
};
