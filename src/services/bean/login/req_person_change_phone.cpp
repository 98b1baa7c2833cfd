/*
 * Writes the phone number and its area code as separate members, followed by the code.
 */
#include "services/bean/login/req_person_change_phone.h"

OrderedJsonMap ReqPersonChangePhone::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("mobile"), mobile);
  out.insert(QStringLiteral("mobileType"), mobileType);
  out.insert(QStringLiteral("code"), code);
  return out;
}
