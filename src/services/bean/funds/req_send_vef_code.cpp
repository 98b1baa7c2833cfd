/*
 * Builds the verification code request from two texts, written unchanged.
 */
#include "services/bean/funds/req_send_vef_code.h"

OrderedJsonMap ReqSendVefCode::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("email"), email);
  out.insert(QStringLiteral("type"), type);
  return out;
}
