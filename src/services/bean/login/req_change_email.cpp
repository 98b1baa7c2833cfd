/*
 * Writes mail and code unchanged, in that order, checking neither.
 */
#include "services/bean/login/req_change_email.h"

OrderedJsonMap ReqChangeEmail::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("mail"), mail);
  out.insert(QStringLiteral("code"), code);
  return out;
}
