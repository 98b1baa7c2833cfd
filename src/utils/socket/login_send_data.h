#pragma once

#include "utils/socket/i_sendable.h"

// The trade login: a SYS_OP_INIT frame carrying `ConnRequest` {clientId =
// userId, mode = 1, token}.
class LoginSendData : public ISendable {
 public:
  LoginSendData(QString token, qint64 userId);

  QByteArray parse() const override;
  // Masks the token.
  QString describe() const override;

 private:
  QString token_;
  qint64 userId_;
};
