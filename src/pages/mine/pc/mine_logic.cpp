/*
 * Stores the tapped tab's index before announcing it, so listeners already read the new state.
 */
#include "pages/mine/pc/mine_logic.h"

void MineLogic::changeListType(int index) {
  if (index < 0 || index >= MineState::kTabCount) return;
  state_->listSelectedType = index;
  Q_EMIT listTypeChanged(index);
}
