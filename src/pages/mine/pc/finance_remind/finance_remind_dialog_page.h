#pragma once

#include "pages/mine/pc/finance_remind/finance_remind_dialog_logic.h"
#include "widgets/dialog/dialog.h"

class QLabel;
class QPushButton;

// The financing expiry reminder the main window opens after its first frame:
// the expiry date in its sentence, "不再提醒" (tells the server, closes on
// success) and "知道了". A tap outside does nothing; owns its controller.
class FinanceRemindDialogPage : public Dialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 350;

  FinanceRemindDialogPage(const QString& expireDate, qint64 applyId, QWidget* window = nullptr);

  FinanceRemindDialogLogic* logic() const { return logic_; }
  QLabel* message() const { return message_; }
  QPushButton* neverButton() const { return never_; }
  QPushButton* knownButton() const { return known_; }
  // "融资合同到期1" + the date + "融资合同到期2", in the current language.
  static QString messageText(const QString& expireDate);

 private:
  FinanceRemindDialogLogic* logic_;
  QLabel* message_;
  QPushButton* never_;
  QPushButton* known_;
};
