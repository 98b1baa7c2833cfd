#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>

class QLabel;

// The early-termination confirmation letter: the customer's name, the
// termination day and the three figures in five paragraphs. Opened from the
// records it also closes on a tap outside; over the signing dialog only by
// its close button.
class FinanceOverConfirm final : public Dialog {
 public:
  FinanceOverConfirm(QWidget* window, const QString& realName, const QString& stopDate, double currentMoney,
                     const QString& penaltyInterest, double drawTotal, bool closeOnTapOutside);

  // 390 in zh_CN, 420 otherwise.
  static int widthForLocale();
  QList<QLabel*> paragraphs() const { return paragraphs_; }

 private:
  QList<QLabel*> paragraphs_;
};
