/*
 * Builds the trade-account login body: withPassword digests the typed password into pwd once, and
 * toJson writes the stored digest as it is.
 */
#include "services/bean/login/req_account_login.h"

#include "utils/common/qd_utils.h"

ReqAccountLogin ReqAccountLogin::withPassword(const QString& account, const QString& tradePassword) {
  return ReqAccountLogin{account, QDUtils::stringMD5(tradePassword)};
}

OrderedJsonMap ReqAccountLogin::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("type"), kSecuritiesAccountType);
  out.insert(QStringLiteral("account"), account);
  out.insert(QStringLiteral("pwd"), pwd);
  return out;
}
