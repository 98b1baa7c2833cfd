#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the e-mail sign-in. In password mode the secret goes as the MD5
// digest of the password, in code mode as the e-mail code typed; the server
// reads it from both "captcha" and "password".
struct ReqEmailLogin {
  static constexpr int kLoginByCode = 1;
  static constexpr int kLoginByPassword = 2;

  QString email;  // as typed: an address, or in password mode an account name
  int loginType = kLoginByPassword;
  QString captcha;

  static ReqEmailLogin byPassword(const QString& email, const QString& password);
  static ReqEmailLogin byCode(const QString& email, const QString& code);

  // "email", "login_type", "captcha", "entry_point" ("0"), "password".
  OrderedJsonMap toJson() const;
};
