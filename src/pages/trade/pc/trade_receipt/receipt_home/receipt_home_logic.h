#pragma once

#include "router/qd_logic.h"

// The receipts home's state: the tab in front ("持仓" 0, "历史" 1).
struct ReceiptHomeState {
  int topIndex = 0;
};

// Controller of the receipts home: which of its two kept-alive tabs shows.
class ReceiptHomeLogic final : public QDLogic {
  Q_OBJECT
 public:
  ReceiptHomeState* state() { return &state_; }
  // Tab `index` comes to the front at once (no animation).
  void changeTopType(int index);

 private:
  ReceiptHomeState state_;
};
