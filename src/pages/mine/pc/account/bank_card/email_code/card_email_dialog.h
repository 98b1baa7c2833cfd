#pragma once

#include "widgets/dialog/dialog.h"

#include <QPointer>

class BaseDialogTitleBar;
class CardEmailLogic;
class DialogButton;
class FieldDisablePage;
class MyAlertFieldPage;
class OutlineButton;

// The card verification dialog, 350 × 190: the masked address, the code
// field with the send button and "提交". It owns its controller: closing
// the dialog (its cross or a success) deletes it, which stops the count.
class CardEmailDialog : public Dialog {
 public:
  static constexpr int kWidth = 350;
  static constexpr int kHeight = 190;

  CardEmailDialog(QWidget* window, CardEmailLogic* logic);

  CardEmailLogic* logic() const;
  FieldDisablePage* emailRow() const { return email_; }
  MyAlertFieldPage* codeField() const { return code_; }
  OutlineButton* sendButton() const { return send_; }
  DialogButton* submitButton() const { return submit_; }
  BaseDialogTitleBar* titleBar() const { return titleBar_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refreshSend();

  QPointer<CardEmailLogic> logic_;
  BaseDialogTitleBar* titleBar_;
  FieldDisablePage* email_;
  MyAlertFieldPage* code_;
  OutlineButton* send_;
  DialogButton* submit_;
};

// Confirms the deletion of the card tab's selected card.
class EmailVefPage final : public CardEmailDialog {
 public:
  EmailVefPage(QWidget* window, CardEmailLogic* logic);
};

// Confirms saving the card that a card form built.
class MyEmailCodePage final : public CardEmailDialog {
 public:
  MyEmailCodePage(QWidget* window, CardEmailLogic* logic);
};
