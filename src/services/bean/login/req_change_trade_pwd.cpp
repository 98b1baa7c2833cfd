/*
 * Writes the three password texts, then the account number; the new pair is not compared here.
 */
#include "services/bean/login/req_change_trade_pwd.h"

OrderedJsonMap ReqChangeTradePwd::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("oldPwd"), oldPwd);
  out.insert(QStringLiteral("newPwd"), newPwd);
  out.insert(QStringLiteral("repeatNewPwd"), repeatNewPwd);
  out.insert(QStringLiteral("accountNo"), accountNo);
  return out;
}
