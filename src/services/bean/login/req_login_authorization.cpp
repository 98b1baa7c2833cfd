/*
 * Digests the trade password once in withPassword; toJson then writes the stored digest as the
 * only member.
 */
#include "services/bean/login/req_login_authorization.h"

#include "utils/common/qd_utils.h"

ReqLoginAuthorization ReqLoginAuthorization::withPassword(const QString& tradePassword) {
  return ReqLoginAuthorization{QDUtils::stringMD5(tradePassword)};
}

OrderedJsonMap ReqLoginAuthorization::toJson() const { return OrderedJsonMap{{QStringLiteral("pwd"), pwd}}; }
