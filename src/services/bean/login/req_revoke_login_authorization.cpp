/*
 * Digests the trade password when the request is built, so toJson needs just the stored pwd and
 * can run repeatedly.
 */
#include "services/bean/login/req_revoke_login_authorization.h"

#include "utils/common/qd_utils.h"

ReqRevokeLoginAuthorization ReqRevokeLoginAuthorization::withPassword(const QString& tradePassword) {
  return ReqRevokeLoginAuthorization{QDUtils::stringMD5(tradePassword)};
}

OrderedJsonMap ReqRevokeLoginAuthorization::toJson() const { return OrderedJsonMap{{QStringLiteral("pwd"), pwd}}; }
