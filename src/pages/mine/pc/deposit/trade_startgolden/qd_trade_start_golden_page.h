#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>

#include <array>

class ChooseBoxPage;
class FinanceDropField;
class MyAlertFieldPage;
class QLabel;
class QPushButton;
class ReceiptPictureBox;
class TradeStartGoldenLogic;

// "发起入金": the instructions with the link to the receiving account, the
// card with its drop-down, the remitted currency, the amount, the credited
// currency, two receipt boxes, the note and "提交". Owns its controller; a
// tap outside does nothing.
class QDTradeStartGoldenPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kPadding = 20;
  static constexpr int kContentWidth = kWidth - 2 * kPadding;
  // The rows' two parts of the width, 2 : 5.
  static constexpr int kLabelPart = kContentWidth * 2 / 7;
  static constexpr int kFieldPart = kContentWidth - kLabelPart;
  static constexpr int kCurrencyLabel = 80;
  static constexpr int kFieldHeight = 26;
  static constexpr int kTextPx = 14;
  static constexpr int kNotePx = 12;
  static constexpr int kBoxGap = 20;
  static constexpr int kDropOffsetY = 26;

  // `logic` (taken over) replaces the default one, for tests.
  explicit QDTradeStartGoldenPage(QWidget* window, TradeStartGoldenLogic* logic = nullptr);

  TradeStartGoldenLogic* logic() const { return logic_; }
  QLabel* instructions() const { return instructions_; }
  FinanceDropField* cardField() const { return card_; }
  const QList<ChooseBoxPage*>& startCurrencies() const { return startChoices_; }
  const QList<ChooseBoxPage*>& accountCurrencies() const { return accountChoices_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  ReceiptPictureBox* pictureBox(int box) const { return boxes_.at(box); }
  QPushButton* submitButton() const { return submit_; }

  // The link: asks for the receiving account and shows it over this dialog.
  void getBankInfo();
  // Opens the card drop-down under the card field.
  void showGoldenCard();

 private:
  void refresh();

  TradeStartGoldenLogic* logic_;
  QLabel* instructions_;
  FinanceDropField* card_;
  QList<ChooseBoxPage*> startChoices_;
  QList<ChooseBoxPage*> accountChoices_;
  MyAlertFieldPage* amount_;
  std::array<ReceiptPictureBox*, 2> boxes_{};
  QPushButton* submit_;
};
