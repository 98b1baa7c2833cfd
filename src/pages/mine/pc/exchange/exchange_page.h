#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>

class ChooseBoxPage;
class ExchangeLogic;
class MyAlertFieldPage;
class QLabel;
class QPushButton;

// "换汇": the notice, the source currency with its available principal, the
// amount, the target currency, the remark and "取消" / "提交申请". Owns its
// controller; a tap outside does nothing.
class ExchangePage final : public Dialog {
 public:
  // `logic` (taken over) replaces the default one, for tests.
  explicit ExchangePage(QWidget* window, ExchangeLogic* logic = nullptr);

  ExchangeLogic* logic() const { return logic_; }
  const QList<ChooseBoxPage*>& outChoices() const { return outChoices_; }
  const QList<ChooseBoxPage*>& inChoices() const { return inChoices_; }
  QLabel* availableLabel() const { return available_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  MyAlertFieldPage* remarkField() const { return remark_; }
  QPushButton* submitButton() const { return submit_; }

 private:
  void refresh();

  ExchangeLogic* logic_;
  QList<ChooseBoxPage*> outChoices_;
  QList<ChooseBoxPage*> inChoices_;
  QLabel* available_;
  MyAlertFieldPage* amount_;
  MyAlertFieldPage* remark_;
  QPushButton* submit_;
};
