#pragma once

#include "widgets/dialog/dialog.h"

#include <QList>

class ChooseBoxPage;
class FieldDisablePage;
class MyAlertButtonPage;
class MyAlertFieldPage;
class MyTransferLogic;
class QLabel;
class QPushButton;
struct TransferFxRequest;

// "机构内转": the name, the source account, the currency, the transferable
// amount, the amount with its currency, the receiving account, the remark,
// the note and "提交" (no cancel: the title bar closes it). Owns its
// controller; a tap outside does nothing. A penalty opens TransferFxPage.
class MyTransferPage final : public Dialog {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kLabelWidth = 76;
  static constexpr int kFieldWidth = 220;
  // The pop-ups' place from the source chooser's corner.
  static constexpr int kPopX = 96;
  static constexpr int kSourcePopY = 26;
  static constexpr int kTargetPopY = 146;

  // `logic` (taken over) replaces the default one, for tests.
  explicit MyTransferPage(QWidget* window, MyTransferLogic* logic = nullptr);

  MyTransferLogic* logic() const { return logic_; }
  FieldDisablePage* nameField() const { return name_; }
  MyAlertButtonPage* sourceChooser() const { return source_; }
  MyAlertButtonPage* targetChooser() const { return target_; }
  const QList<ChooseBoxPage*>& currencyChoices() const { return choices_; }
  QLabel* transferableLabel() const { return transferable_; }
  MyAlertFieldPage* amountField() const { return amount_; }
  MyAlertFieldPage* remarkField() const { return remark_; }
  QPushButton* submitButton() const { return submit_; }

  // Opens the account pop-up of the source (true) or receiving chooser.
  void transferClick(bool source);

 private:
  void refresh();
  void openConfirmation(const TransferFxRequest& request);

  MyTransferLogic* logic_;
  FieldDisablePage* name_;
  MyAlertButtonPage* source_;
  MyAlertButtonPage* target_;
  QList<ChooseBoxPage*> choices_;
  QLabel* transferable_;
  MyAlertFieldPage* amount_;
  MyAlertFieldPage* remark_;
  QPushButton* submit_;
};
