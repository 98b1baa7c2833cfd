/*
 * Builds the fixed data that financing starts from, anew on each call. contract fills an object
 * with default terms and derives its texts, dates and buttons from the status and renewal type;
 * seededContracts assembles a customer's list from such objects and overrides single fields where
 * one differs. configure supplies the choices that applications are checked against.
 * lastTradeDayOf goes by the id alone, so the seeded ids and its conditions must be changed
 * together.
 */
#include "api_funds/finance_demo_data.h"

#include "api_account/demo_account.h"
#include "api_account/demo_users.h"

#include <QJsonValue>

namespace {

// An array of objects keeps the order and repeated IDs, which a map would not; the warning lines
// rely on this with their two "1:3" items. The texts are read as UTF-8 because some hold Chinese
// characters.
QJsonArray configurationItems(std::initializer_list<std::pair<const char*, const char*>> entries) {
  QJsonArray out;
  for (const auto& [id, content] : entries)
    out.append(QJsonObject{{"ID", QString::fromUtf8(id)}, {"Content", QString::fromUtf8(content)}});
  return out;
}

// The seeded contracts of user 46 after its stored application.
constexpr qint64 kSecondEffectId = 7047;  // renewal type 3
// lastTradeDayOf takes ids below 7040 as past, so a seeded contract meant to have its date ahead
// needs a higher one.
constexpr qint64 kStopCheckId = 7048;
constexpr qint64 kStopSignId = 7049;
constexpr qint64 kChangeCheckId = 7050;
constexpr qint64 kStopId = 7051;

}  // namespace

namespace FinanceDemoData {

QJsonObject configure() {
  // A ratio's Content in levelRateList is its ID in the line and rate lists, so its text has to be
  // changed in all of them.
  return QJsonObject{
      {"closeLineList", configurationItems({{"1:2", "110%"}, {"1:3", "115%"}, {"1:4", "120%"}})},
      {"effectMonthList", configurationItems({{"3", "3个月"}, {"6", "6个月"}, {"12", "12个月"}})},
      {"levelRateList", configurationItems({{"2", "1:2"}, {"3", "1:3"}, {"4", "1:4"}, {"5", "1:5"}})},
      {"warnLineList", configurationItems({{"1:2", "130%"}, {"1:3", "135%"}, {"1:4", "140%"}, {"1:3", "138%"}})},
      {"yearRateList", configurationItems({{"1:2", "6.8%"}, {"1:3", "7.2%"}, {"1:4", "7.6%"}, {"1:5", "8.0%"}})}};
}

QString statusText(const QString& statusVal) {
  static const QHash<QString, QString> texts{
      {"expire", "已到期"},        {"applyCheck", "待审核"},   {"applyFail", "审核拒绝"},     {"effect", "生效中"},
      {"stopCheck", "终止待审核"}, {"stopSign", "终止待签署"}, {"changeCheck", "变更待审核"}, {"stop", "已终止"}};
  // An unknown code is shown as it stands.
  return texts.value(statusVal, statusVal);
}

QString renewalText(qint64 renewalType) {
  switch (renewalType) {
    case 1: return QStringLiteral("自动续期");
    case 2: return QStringLiteral("到期终止");
    case 3: return QStringLiteral("不可续期");
    // Type 0, which applications start with, ends here and has no text.
    default: return QString();
  }
}

QJsonObject contract(qint64 id, const QString& accountNo, const QString& statusVal, qint64 renewalType) {
  // Contracts not yet (or never) in force have no dates.
  const bool started = statusVal != "applyCheck" && statusVal != "applyFail";
  // The terms are those of ratio "1:2"; callers insert over them for another. Before the start
  // enRealCash is a JSON null and the dates are empty texts, so the set of keys stays the same for
  // every status.
  return QJsonObject{{"id", id},
                     {"businessType", "3"},
                     {"accountNo", accountNo},
                     {"leverRate", "1:2"},
                     {"yearRate", "6.8%"},
                     {"closeLine", "110%"},
                     {"warnLine", "130%"},
                     {"effectMonth", "3个月"},
                     {"takeEffectDate", started ? "2026-10-01" : ""},
                     {"expireDate", started ? "2027-01-01" : ""},
                     {"status", statusText(statusVal)},
                     {"statusVal", statusVal},
                     {"applyDate", "2026-09-29 10:20:00"},
                     {"enCreditCash", 200000.0},
                     {"enRealCash", started ? QJsonValue(100000.0) : QJsonValue()},
                     {"enCreditCashCurrency", "HKD"},
                     {"enRealCashCurrency", "HKD"},
                     {"stopCheckDate", ""},
                     {"stopSubmitDate", ""},
                     {"changeContractButton", statusVal == "effect" ? 1 : 0},
                     {"stopContractButton", statusVal == "effect" ? 1 : 0},
                     {"renewalType", renewalType},
                     {"renewalTypeStr", started ? renewalText(renewalType) : QString()}};
}

QJsonArray seededContracts(qint64 uid, const QString& accountNo) {
  if (uid == DemoUsers::kRemindId) {
    QJsonObject stored = contract(DemoUsers::kRemindApplyId, accountNo, "effect", 1);
    stored.insert("expireDate", QString::fromLatin1(DemoUsers::kRemindExpireDate));
    QJsonObject locked = contract(kSecondEffectId, accountNo, "effect", 3);
    // The closing line is the one configured for "1:3" and the warning line the first of its two;
    // a new application for that ratio gets the last, "138%".
    locked.insert("leverRate", "1:3");
    locked.insert("closeLine", "115%");
    locked.insert("warnLine", "135%");
    return {stored,
            locked,
            contract(kStopCheckId, accountNo, "stopCheck", 2),
            contract(kStopSignId, accountNo, "stopSign", 1),
            contract(kChangeCheckId, accountNo, "changeCheck", 1),
            contract(kStopId, accountNo, "stop", 2)};
  }
  if (uid == DemoAccount::kUserId)
    return {contract(7000, accountNo, "expire", 2), contract(7002, accountNo, "applyCheck", 0),
            contract(7003, accountNo, "applyFail", 0)};
  return {};
}

LastTradeDay lastTradeDayOf(qint64 contractId) {
  if (contractId == kSecondEffectId) return LastTradeDay::kLaterToday;
  if (contractId == kStopSignId || contractId == kStopId || contractId < 7040) return LastTradeDay::kPast;
  // What remains lies ahead, for example 7048, 7050 and the ids from 7100 on that new applications
  // get.
  return LastTradeDay::kDaysAhead;
}

QJsonObject stopBook(const QString& realName, const QString& stopDate, bool withPenalty) {
  QJsonObject book{{"currentMoney", 100000.0},
                   {"drawTotal", 98765.5},
                   {"realName", realName},
                   {"stopDate", stopDate},
                   {"stopApplyId", 1}};
  // Without the penalty the key is left out, not set to null, so a reader has to test whether it
  // is there.
  if (withPenalty) book.insert("penaltyInterest", 1234.5);
  return book;
}

}  // namespace FinanceDemoData
