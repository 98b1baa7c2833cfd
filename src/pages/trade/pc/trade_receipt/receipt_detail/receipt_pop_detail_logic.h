#pragma once

#include "router/qd_logic.h"

// The receipt detail dialog's state: nothing to keep.
struct ReceiptPopDetailState {};

// Controller of the receipt detail dialog, registered while it is open under
// its own owner; it only closes the dialog (and unregisters itself).
class ReceiptPopDetailLogic final : public QDLogic {
  Q_OBJECT
 public:
  ReceiptPopDetailLogic() = default;

  ReceiptPopDetailState* state() { return &state_; }
  void onClose() override { beginClose(); }
  void closeDialog();

  void setOwner(int owner) { owner_ = owner; }
  int owner() const { return owner_; }

 Q_SIGNALS:
  void closeRequested();

 private:
  ReceiptPopDetailState state_;
  int owner_ = 0;
};
