/*
 * Writes the three password texts in order; newPwd and repeatNewPwd are not compared here.
 */
#include "services/bean/login/req_change_pwd.h"

OrderedJsonMap ReqChangePwd::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("oldPwd"), oldPwd);
  out.insert(QStringLiteral("newPwd"), newPwd);
  out.insert(QStringLiteral("repeatNewPwd"), repeatNewPwd);
  return out;
}
