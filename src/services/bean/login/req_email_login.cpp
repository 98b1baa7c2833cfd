/*
 * Builds the sign-in body along two paths that meet in captcha: byPassword stores a digest there,
 * byCode the code as given, and loginType records which.
 */
#include "services/bean/login/req_email_login.h"

#include "utils/common/qd_utils.h"

ReqEmailLogin ReqEmailLogin::byPassword(const QString& email, const QString& password) {
  return ReqEmailLogin{email, kLoginByPassword, QDUtils::stringMD5(password)};
}

ReqEmailLogin ReqEmailLogin::byCode(const QString& email, const QString& code) {
  return ReqEmailLogin{email, kLoginByCode, code};
}

OrderedJsonMap ReqEmailLogin::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("email"), email);
  out.insert(QStringLiteral("login_type"), loginType);
  out.insert(QStringLiteral("captcha"), captcha);
  out.insert(QStringLiteral("entry_point"), QStringLiteral("0"));
  // Takes captcha again, so both members stay equal in either mode.
  out.insert(QStringLiteral("password"), captcha);
  return out;
}
