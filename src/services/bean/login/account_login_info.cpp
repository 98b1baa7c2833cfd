/*
 * Converts the trade-account login answer to and from JSON. fromJson reads the members one by one
 * and then decides on the whole record; toJson writes the same nine keys back in the same order.
 */
#include "services/bean/login/account_login_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<AccountLoginInfo> AccountLoginInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  AccountLoginInfo out;
  // The reads take no default, so a member that is absent stays unset and can be told apart from a
  // received 0 or "".
  out.token = in.text(QStringLiteral("token"));
  out.type = in.integer(QStringLiteral("type"));
  out.futuresUserId = in.integer(QStringLiteral("futuresUserId"));
  out.accountNo = in.text(QStringLiteral("accountNo"));
  out.followNo = in.integer(QStringLiteral("followNo"));
  out.accountCate = in.integer(QStringLiteral("accountCate"));
  out.applyId = in.integer(QStringLiteral("applyId"));
  out.expireRemind = in.integer(QStringLiteral("expireRemind"));
  out.expireDate = in.text(QStringLiteral("expireDate"));
  // Must follow the last read: a type error in a member read after this test would go unnoticed.
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap AccountLoginInfo::toJson() const {
  // Unset members keep their key with null, so an absent "type" becomes null, not 0.
  OrderedJsonMap out;
  out.insert(QStringLiteral("token"), jsonOrNull(token));
  out.insert(QStringLiteral("type"), jsonOrNull(type));
  out.insert(QStringLiteral("futuresUserId"), jsonOrNull(futuresUserId));
  out.insert(QStringLiteral("accountNo"), jsonOrNull(accountNo));
  out.insert(QStringLiteral("followNo"), jsonOrNull(followNo));
  out.insert(QStringLiteral("accountCate"), jsonOrNull(accountCate));
  out.insert(QStringLiteral("applyId"), jsonOrNull(applyId));
  out.insert(QStringLiteral("expireRemind"), jsonOrNull(expireRemind));
  out.insert(QStringLiteral("expireDate"), jsonOrNull(expireDate));
  return out;
}
