#pragma once

#include "pages/login/field_text.h"

#include <QObject>

// Controller of the login-password reset dialog. It belongs to its dialog,
// so closing the dialog by any path discards every input with it.
class ForgetLoginPwdLogic final : public QObject {
  Q_OBJECT
 public:
  explicit ForgetLoginPwdLogic(QObject* parent = nullptr);

  FieldText emailController;
  FieldText codeController;
  FieldText passwordController;
  FieldText confirmController;

  // Sends the code through the sign-in window's controller.
  void sendCode();
  // Checks the inputs in order, then asks for the reset.
  void forgetPassword();

 Q_SIGNALS:
  // The reset succeeded: the dialog closes.
  void finished();
};
