/*
 * Signals the dialog first, then closes whatever is registered under the owner, if one was set.
 */
#include "pages/trade/pc/trade_receipt/receipt_detail/receipt_pop_detail_logic.h"

#include "router/controller_registry.h"

void ReceiptPopDetailLogic::closeDialog() {
  Q_EMIT closeRequested();
  if (owner_ != 0) ControllerRegistry::closeOwnedBy(owner_);
}
