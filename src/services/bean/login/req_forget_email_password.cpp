/*
 * Writes the reset fields in a fixed order, with an explicit null for key and no comparison of
 * passwd with retPasswd.
 */
#include "services/bean/login/req_forget_email_password.h"

OrderedJsonMap ReqForgetEmailPassword::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("key"), nullptr);
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("passwd"), passwd);
  out.insert(QStringLiteral("retPasswd"), retPasswd);
  out.insert(QStringLiteral("email"), email);
  return out;
}
