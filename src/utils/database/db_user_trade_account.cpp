/*
 * Converts a stored trade account to and from its column form, and builds one from a sign-in
 * reply, where account type and status come as texts. Those texts go through a strict parser that
 * DBManager also uses for its own checks. Text that is not a whole number becomes an absent value
 * rather than an error, so callers that must reject it have to test for that.
 */
#include "utils/database/db_user_trade_account.h"

#include "services/bean/common/json_field_reader.h"
#include "services/bean/login/json_field_writer.h"
#include "services/bean/login/mobile_login_info.h"
#include "services/bean/login/user_account_info.h"

// True only while all ten fields are absent; a status of 0 already makes the record non-empty.
bool DBUserTradeAccount::isEmpty() const { return *this == DBUserTradeAccount(); }

DBUserTradeAccount DBUserTradeAccount::fromJson(const QJsonObject& row) {
  JsonFieldReader in(row);
  DBUserTradeAccount a;
  a.userId = in.integer(QStringLiteral("userId"));
  a.accountType = in.integer(QStringLiteral("accountType"));
  a.accountNo = in.text(QStringLiteral("accountNo"));
  a.status = in.integer(QStringLiteral("status"));
  a.statusStr = in.text(QStringLiteral("statusStr"));
  a.accountCate = in.integer(QStringLiteral("accountCate"));
  a.followNo = in.integer(QStringLiteral("followNo"));
  a.applyId = in.integer(QStringLiteral("applyId"));
  a.expireRemind = in.integer(QStringLiteral("expireRemind"));
  a.expireDate = in.text(QStringLiteral("expireDate"));
  return a;
}

OrderedJsonMap DBUserTradeAccount::toJson() const {
  OrderedJsonMap out;
  out.insert(QStringLiteral("userId"), jsonOrNull(userId));
  out.insert(QStringLiteral("accountType"), jsonOrNull(accountType));
  out.insert(QStringLiteral("accountNo"), jsonOrNull(accountNo));
  out.insert(QStringLiteral("status"), jsonOrNull(status));
  out.insert(QStringLiteral("statusStr"), jsonOrNull(statusStr));
  out.insert(QStringLiteral("accountCate"), jsonOrNull(accountCate));
  out.insert(QStringLiteral("followNo"), jsonOrNull(followNo));
  out.insert(QStringLiteral("applyId"), jsonOrNull(applyId));
  out.insert(QStringLiteral("expireRemind"), jsonOrNull(expireRemind));
  out.insert(QStringLiteral("expireDate"), jsonOrNull(expireDate));
  return out;
}

// The user supplies nothing but the id. An unreadable type or status is left absent without any
// signal to the caller.
DBUserTradeAccount DBUserTradeAccount::fromTradeAccount(const UserAccountInfo& account, const MobileLoginInfo& user) {
  DBUserTradeAccount a;
  a.userId = user.userId;
  a.accountType = parseIntegerText(account.accountType);
  a.accountNo = account.accountNo;
  a.status = parseIntegerText(account.status);
  a.statusStr = account.statusStr;
  return a;
}

std::optional<qint64> DBUserTradeAccount::parseIntegerText(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QString& t = *text;
  qsizetype i = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
  // Catches both the empty text (0 == 0) and a lone sign such as "+" (1 == 1), which the digit
  // loop would let through.
  if (i == t.size()) return std::nullopt;
  // Checked by hand because toLongLong() alone would accept surrounding spaces, as in " 3".
  for (qsizetype k = i; k < t.size(); ++k)
    if (t.at(k) < u'0' || t.at(k) > u'9') return std::nullopt;
  // The digits may still exceed 64 bits: "-12" gives -12, but "9223372036854775808", one past the
  // largest qint64, leaves ok false and yields nothing.
  bool ok = false;
  const qint64 value = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(value) : std::nullopt;
}
