#pragma once

#include "pages/login/field_text.h"

#include <QObject>
#include <QString>

// Controller of the trade-password reset dialog. The stored user's e-mail
// (masked for display, full for the code) and the securities account number
// are read from the local database when it starts. It belongs to its dialog.
class ForgetTradePwdLogic final : public QObject {
  Q_OBJECT
 public:
  explicit ForgetTradePwdLogic(QObject* parent = nullptr);

  FieldText codeController;
  FieldText passwordController;
  FieldText confirmController;

  const QString& mailNo() const { return mailNo_; }
  const QString& mail() const { return mail_; }
  const QString& accountNo() const { return accountNo_; }

  void load();
  void sendCode();
  void forgetAccountPassword();

 Q_SIGNALS:
  void loaded();
  void finished();

 private:
  QString mailNo_;
  QString mail_;
  QString accountNo_;
};
