#pragma once

#include "services/bean/finance/finance_record_model.h"
#include "widgets/dialog/dialog.h"

#include <functional>

class ExpireRadioButton;
class FinanceExpireWayLogic;
class QPushButton;

// The expiry choice of a contract: the two ways with the contract's own (or
// the picked one) selected, and "确定". A success reports the way through
// `accepted`, toasts and closes. Owns its controller; a tap outside does
// nothing.
class FinanceExpireWayPage final : public Dialog {
 public:
  FinanceExpireWayPage(QWidget* window, std::function<void(int way)> accepted, const FinanceRecordModel& record);

  FinanceExpireWayLogic* logic() const { return logic_; }
  ExpireRadioButton* ways() const { return ways_; }
  QPushButton* confirmButton() const { return confirm_; }

 private:
  std::function<void(int way)> accepted_;
  FinanceRecordModel record_;
  FinanceExpireWayLogic* logic_;
  ExpireRadioButton* ways_;
  QPushButton* confirm_;
};
