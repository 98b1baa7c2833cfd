#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>

class ChooseBoxPage;
class FinanceDropField;
class MyAlertFieldPage;
class QLabel;
class QPushButton;
class TradeWithDropLogic;
struct CashFxRequest;

// "提现": the account, the currency, the withdrawable amount with "全部", the
// amount, the card with its drop-down and its bank, the notes, "取消" and
// "提交申请". Owns its controller; a tap outside does nothing. A penalty
// opens CashFxPage over it.
class TradeWithDropPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kLabelWidth = 80;
  // Outside zh_CN "Withdrawable" alone needs 83 at the label's smallest size:
  // the label column and the dialog are 4 wider.
  static constexpr int kWidthOther = 364;
  static constexpr int kLabelWidthOther = 84;
  static constexpr int kValueWidth = 240;
  static constexpr int kDropOffsetY = 26;

  // `logic` (taken over) replaces the default one, for tests.
  explicit TradeWithDropPage(QWidget* window, TradeWithDropLogic* logic = nullptr);

  TradeWithDropLogic* logic() const { return logic_; }
  QLabel* accountLabel() const { return account_; }
  const QList<ChooseBoxPage*>& currencyChoices() const { return choices_; }
  QLabel* withdrawableLabel() const { return withdrawable_; }
  QLabel* allLink() const { return all_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  FinanceDropField* cardField() const { return card_; }
  QLabel* bankLabel() const { return bank_; }
  QPushButton* submitButton() const { return submit_; }

  // Opens the card drop-down under the card box.
  void showWithDropBankCard();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();
  void openConfirmation(const CashFxRequest& request);

  TradeWithDropLogic* logic_;
  QLabel* account_;
  QList<ChooseBoxPage*> choices_;
  QLabel* withdrawable_;
  QLabel* all_;
  MyAlertFieldPage* amount_;
  FinanceDropField* card_;
  QLabel* bank_;
  QPushButton* submit_;
};
