#pragma once

#include "pages/mine/pc/finance/finance_record_openers.h"
#include "widgets/dialog/dialog.h"

#include <functional>

class BaseDialogTitleBar;
class QLabel;
class QPushButton;

// The early-termination application: the estimated principal, penalty and
// withdrawable funds, and the question. "确定" runs `onConfirm` once and
// stays off until it reports back: a success closes the dialog, a failure
// lets the user try again. A tap outside closes it.
class FinanceOverApply final : public Dialog {
 public:
  FinanceOverApply(QWidget* window, std::function<void(FinanceDone)> onConfirm, double currentMoney,
                   const QString& penaltyInterest, double drawTotal);

  QLabel* intro() const { return intro_; }
  QList<QLabel*> figures() const { return figures_; }
  QLabel* estimateNote() const { return note_; }
  QPushButton* cancelButton() const { return cancel_; }
  QPushButton* confirmButton() const { return confirm_; }

 private:
  void confirm();

  std::function<void(FinanceDone)> onConfirm_;
  QLabel* intro_;
  QList<QLabel*> figures_;
  QLabel* note_;
  QPushButton* cancel_;
  QPushButton* confirm_;
};
