#pragma once

#include "pages/mine/pc/finance_remind/finance_remind_dialog_logic.h"
#include "widgets/dialog/dialog.h"

class QLabel;

// The financing expiry reminder the main window opens after its first frame:
// a dialog whose backdrop ignores taps, owning its controller. Shows the
// expiry date until the renewal form is built.
class FinanceRemindDialogPage : public Dialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* window = nullptr);

  FinanceRemindDialogLogic* logic() const { return logic_; }
  QLabel* message() const { return message_; }

 private:
  FinanceRemindDialogLogic* logic_;
  QLabel* message_;
};
