#include "api_funds/finance_demo_data.h"

#include "api_account/demo_account.h"
#include "api_account/demo_users.h"

#include <QJsonValue>
#include <QString>

namespace {

QJsonArray items(std::initializer_list<std::pair<const char*, const char*>> entries) {
  QJsonArray out;
  for (const auto& [id, content] : entries) out.append(QJsonObject{{"ID", id}, {"Content", content}});
  return out;
}

QJsonObject record(qint64 id, const char* status, const char* statusVal, qint64 renewalType) {
  return QJsonObject{{"id", id},
                     {"businessType", "3"},
                     {"accountNo", "880001"},
                     {"leverRate", "1:2"},
                     {"yearRate", "6.8%"},
                     {"closeLine", "110%"},
                     {"warnLine", "130%"},
                     {"effectMonth", "3个月"},
                     {"takeEffectDate", "2026-10-14"},
                     {"expireDate", "2027-01-14"},
                     {"status", status},
                     {"statusVal", statusVal},
                     {"applyDate", "2026-10-13 16:20:00"},
                     {"enCreditCash", 200000.0},
                     {"enRealCash", "100000"},
                     {"enCreditCashCurrency", "HKD"},
                     {"enRealCashCurrency", "HKD"},
                     {"stopCheckDate", ""},
                     {"stopSubmitDate", ""},
                     {"changeContractButton", 1},
                     {"stopContractButton", 1},
                     {"renewalType", renewalType},
                     {"renewalTypeStr", renewalType == 1 ? "自动续期" : "到期结束"}};
}

}  // namespace

namespace FinanceDemoData {

QJsonObject configure() {
  return QJsonObject{{"closeLineList", items({{"1:2", "110%"}, {"1:3", "115%"}})},
                     {"effectMonthList", items({{"3", "3个月"}, {"6", "6个月"}})},
                     {"levelRateList", items({{"2", "1:2"}, {"3", "1:3"}})},
                     {"warnLineList", items({{"1:2", "130%"}, {"1:3", "135%"}})},
                     {"yearRateList", items({{"1:2", "6.8%"}, {"1:3", "7.2%"}})}};
}

namespace {

// The demo customer's two contracts, and the reminded customer's one near its end.
QJsonArray contractsOf(qint64 uid) {
  if (uid == DemoAccount::kUserId) return {record(7001, "生效中(effect)", "effect", 1), record(7000, "已到期", "expire", 2)};
  if (uid == DemoUsers::kRemindId) {
    QJsonObject ending = record(DemoUsers::kRemindApplyId, "生效中(effect)", "effect", 2);
    ending.insert(QStringLiteral("expireDate"), QString::fromLatin1(DemoUsers::kRemindExpireDate));
    return {ending};
  }
  return {};
}

}  // namespace

bool owns(qint64 uid, qint64 id) {
  for (const QJsonValue& r : contractsOf(uid))
    if (r[QStringLiteral("id")].toInteger() == id) return true;
  return false;
}

QJsonArray records(qint64 uid, const QJsonValue& id) {
  const QJsonArray all = contractsOf(uid);
  if (id.isNull() || id.isUndefined()) return all;
  const qint64 wanted = id.isString() ? id.toString().toLongLong() : id.toInteger();
  QJsonArray out;
  for (const QJsonValue& r : all)
    if (r[QStringLiteral("id")].toInteger() == wanted) out.append(r);
  return out;
}

QJsonObject stopBook() {
  return QJsonObject{{"currentMoney", 100000.0}, {"penaltyInterest", "0.5%"}, {"drawTotal", 98500.0},
                     {"realName", "演示用户"},    {"stopDate", "2026-12-15"},   {"stopApplyId", 7001}};
}

}  // namespace FinanceDemoData
