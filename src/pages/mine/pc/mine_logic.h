#pragma once

#include "pages/mine/pc/mine_state.h"
#include "router/qd_logic.h"

#include <memory>

// Controller of the mine page frame: only the choice of the tab. It stays
// registered as long as the main window lives.
class MineLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit MineLogic(MineState* state = new MineState()) : state_(state) {}

  MineState* state() const { return state_.get(); }

  // Selects tab `index` and shows its page at once; the tab bar is the only
  // way the page changes. An index out of range changes nothing.
  void changeListType(int index);

 Q_SIGNALS:
  void listTypeChanged(int index);

 private:
  std::unique_ptr<MineState> state_;
};
