#pragma once

#include "router/qd_logic.h"

#include <QString>

class BaseResponse;
class CodeCountdown;

// What both verification dialogs keep: the address the code goes to, the
// typed code and the success toast of a personal save.
struct CardEmailState {
  QString email;      // plain; only ever shown masked
  QString showEmail;  // the masked form shown in the "邮箱" row
  QString sendCode;   // the code as last typed
  bool isModify = false;
};

// Controller of a card verification dialog: mails the code (the send button
// is off from the tap until the request answers, then while the 61-second
// count runs) and posts the change with the typed code. A success closes the
// dialog and fires EventBankCardResult; a failure shows the reply's "msg"
// and keeps the code and the count. Owned by its dialog: closing it stops
// the count and drops late replies.
class CardEmailLogic : public QDLogic {
  Q_OBJECT
 public:
  explicit CardEmailLogic(QObject* parent = nullptr);
  ~CardEmailLogic() override;

  CardEmailState* state() { return &state_; }
  const CardEmailState* state() const { return &state_; }
  CodeCountdown* countdown() const { return countdown_; }

  void setEmail(const QString& email);
  void sendEmailCode();
  void changeSendCode(const QString& text);
  // Blank code: the toast "请输入验证码" and nothing sent.
  void submitInfo();
  bool isSubmitting() const { return submitting_; }

 Q_SIGNALS:
  void closeRequested();
  void emailChanged();

 protected:
  // Posts the change with `code`; calls done(true) on success, else shows the failure.
  virtual void post(const QString& code) = 0;
  // The success toast's key; "" for none.
  virtual QString successToastKey() const { return QString(); }
  void finished(bool success, const BaseResponse* failure);

 private:
  CardEmailState state_;
  CodeCountdown* countdown_;
  bool submitting_ = false;
};
