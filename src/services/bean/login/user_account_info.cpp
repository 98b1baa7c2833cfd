/*
 * Reads one trade account and writes it back, keeping an absent member apart from an empty text.
 * The members are independent: a missing one does not fail the record, one of the wrong type does.
 */
#include "services/bean/login/user_account_info.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"

std::optional<UserAccountInfo> UserAccountInfo::fromJson(const QJsonObject& json) {
  JsonFieldReader in(json);
  UserAccountInfo out;
  out.accountNo = in.text(QStringLiteral("accountNo"));
  out.accountType = in.text(QStringLiteral("accountType"));
  out.statusStr = in.text(QStringLiteral("statusStr"));
  // Expects text: "1" is read, while the JSON number 1 fails the account.
  out.status = in.text(QStringLiteral("status"));
  if (!in.ok()) return std::nullopt;
  return out;
}

OrderedJsonMap UserAccountInfo::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("accountNo"), jsonOrNull(accountNo));
  out.insert(QStringLiteral("accountType"), jsonOrNull(accountType));
  out.insert(QStringLiteral("statusStr"), jsonOrNull(statusStr));
  out.insert(QStringLiteral("status"), jsonOrNull(status));
  return out;
}
