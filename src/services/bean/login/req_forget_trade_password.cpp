/*
 * Writes the trade-password reset fields in a fixed order, account standing between the two
 * password texts, which are not compared here.
 */
#include "services/bean/login/req_forget_trade_password.h"

OrderedJsonMap ReqForgetTradePassword::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("key"), nullptr);
  out.insert(QStringLiteral("code"), code);
  out.insert(QStringLiteral("passwd"), passwd);
  out.insert(QStringLiteral("account"), account);
  out.insert(QStringLiteral("retPasswd"), retPasswd);
  out.insert(QStringLiteral("mail"), mail);
  return out;
}
