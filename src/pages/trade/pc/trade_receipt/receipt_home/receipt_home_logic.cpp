/*
 * Holds the front tab's index; values other than 0 and 1 change nothing.
 */
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_logic.h"

void ReceiptHomeLogic::changeTopType(int index) {
  if (index < 0 || index > 1) return;
  state_.topIndex = index;
  update();
}
