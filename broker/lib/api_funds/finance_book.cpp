/*
 * Keeps each customer's financing contracts as JSON objects in memory and moves them from one
 * status to another. contractsOf seeds a customer's list on first use, and contract lookups and
 * changes rely on it. A change checks its input first, then edits a copy of the contract and
 * writes it back to the list; it returns nullopt on success or the refusal text, and a refusal
 * leaves the contracts as they were. Access goes through FinanceBook::of, which supplies the
 * broker that the clock and the account numbers depend on.
 */
#include "api_funds/finance_book.h"

#include "api_account/account_book.h"
#include "api_funds/finance_demo_data.h"
#include "broker_clock.h"
#include "local_broker.h"

#include <QDateTime>

namespace {

const QString kStatusKey = QStringLiteral("statusVal");

// The statuses of a running contract, including those waiting for a stop or a change to be
// settled. apply refuses a new contract while one of these exists, and renew accepts only these;
// "applyCheck" is not among them.
bool inForce(const QString& statusVal) {
  return statusVal == "effect" || statusVal == "stopCheck" || statusVal == "stopSign" || statusVal == "changeCheck";
}

bool hasConfigured(const QJsonArray& items, const QString& key, const QString& value) {
  for (const QJsonValue& item : items)
    if (item[key].toString() == value) return true;
  return false;
}

// The "Content" of the last item whose "ID" is `id` (a ratio's line, looked
// up as the application form shows it); empty when none is.
QString lastContentOf(const QJsonArray& items, const QString& id) {
  QString found;
  for (const QJsonValue& item : items)
    if (item[QStringLiteral("ID")].toString() == id) found = item[QStringLiteral("Content")].toString();
  return found;
}

// An integer sent as a JSON integer or as decimal text.
std::optional<qint64> integerOf(const QJsonValue& value) {
  if (value.isString()) {
    bool ok = false;
    const qint64 n = value.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
  }
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // JSON numbers arrive as doubles, so a fraction shows as a difference after truncation: 2.0
  // equals 2 and passes, 2.5 is cut to 2 and turned down.
  if (d != double(qint64(d))) return std::nullopt;
  return qint64(d);
}

}  // namespace

FinanceBook& FinanceBook::of(LocalBroker& broker) {
  FinanceBook& book = broker.component<FinanceBook>();
  // component() is given no broker, so the pointer is set here on each access. Without it now()
  // falls back to the system clock and seeding to an empty account number.
  book.broker_ = &broker;
  return book;
}

QDateTime FinanceBook::now() const {
  return broker_ ? QDateTime::fromMSecsSinceEpoch(BrokerClock::of(*broker_).nowMs()) : QDateTime::currentDateTime();
}

QString FinanceBook::unknownContractText() { return QStringLiteral("合约不存在"); }

// The reference points into contracts_, so changes made through it last. An insertion for another
// customer can rehash the table and invalidate it, so do not hold it across a call that may seed a
// list, such as contractOwner.
QJsonArray& FinanceBook::contractsOf(qint64 uid) {
  auto it = contracts_.find(uid);
  if (it != contracts_.end()) return *it;
  QString account;
  if (broker_)
    if (const BrokerUser* user = AccountBook::of(*broker_).user(uid)) account = user->tradeAccountNo;
  return *contracts_.insert(uid, FinanceDemoData::seededContracts(uid, account));
}

// An index holds only until the list changes shape: apply prepends, which shifts the existing
// contracts by one.
qsizetype FinanceBook::indexOf(qint64 uid, qint64 id) {
  const QJsonArray& list = contractsOf(uid);
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i][QStringLiteral("id")].toInteger() == id) return i;
  return -1;
}

QJsonArray FinanceBook::records(qint64 uid, const QJsonValue& id) {
  // A missing or null id means the whole list, while an id that is present but not an integer
  // gives an empty one.
  if (id.isNull() || id.isUndefined()) return contractsOf(uid);
  const std::optional<qint64> wanted = integerOf(id);
  QJsonArray out;
  if (wanted)
    if (std::optional<QJsonObject> found = contract(uid, *wanted)) out.append(*found);
  return out;
}

std::optional<QJsonObject> FinanceBook::contract(qint64 uid, qint64 id) {
  const qsizetype i = indexOf(uid, id);
  if (i < 0) return std::nullopt;
  return contractsOf(uid)[i].toObject();
}

std::optional<qint64> FinanceBook::contractOwner(qint64 id) {
  // Seeds the list of every known user first; otherwise a contract of a customer who has made no
  // call yet would be taken for unknown.
  if (broker_)
    for (const BrokerUser& u : AccountBook::of(*broker_).users()) contractsOf(u.userId);
  for (auto it = contracts_.cbegin(); it != contracts_.cend(); ++it)
    for (const QJsonValue& c : *it)
      if (c[QStringLiteral("id")].toInteger() == id) return it.key();
  return std::nullopt;
}

std::optional<QString> FinanceBook::lastTradeDate(qint64 uid, qint64 id, qint64 nowMs) {
  // An empty result means the contract is not the customer's. Otherwise the text is a date alone,
  // except for kLaterToday, which gives date and time.
  if (indexOf(uid, id) < 0) return std::nullopt;
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  switch (FinanceDemoData::lastTradeDayOf(id)) {
    case FinanceDemoData::LastTradeDay::kDaysAhead: return now.date().addDays(5).toString(Qt::ISODate);
    case FinanceDemoData::LastTradeDay::kLaterToday: {
      // Before the day's end, and never less than a minute ahead.
      const QDateTime endOfDay(now.date(), QTime(23, 59, 59));
      // At 10:00:00 this gives 23:59:59 of the same day; at 23:59:30 the extra minute wins and it
      // gives 00:00:30 of the next day.
      return std::max(endOfDay, now.addSecs(60)).toString(Qt::ISODate);
    }
    case FinanceDemoData::LastTradeDay::kPast: break;
  }
  return now.date().addDays(-3).toString(Qt::ISODate);
}

QString FinanceBook::stopDate(qint64 nowMs) {
  // Qt numbers Monday 1 to Sunday 7, so from a Friday the search passes Saturday and Sunday and
  // ends on Monday. Only weekends are skipped, not holidays.
  QDate day = QDateTime::fromMSecsSinceEpoch(nowMs).date().addDays(1);
  while (day.dayOfWeek() > 5) day = day.addDays(1);
  return day.toString(Qt::ISODate);
}

void FinanceBook::setStatus(QJsonArray& list, qsizetype index, const QString& statusVal) {
  // The code, its text and both button flags are changed together so that they agree. toObject
  // gives a copy, which is why the object is written back at the end.
  QJsonObject c = list[index].toObject();
  c.insert(kStatusKey, statusVal);
  c.insert(QStringLiteral("status"), FinanceDemoData::statusText(statusVal));
  const bool open = statusVal == "effect";
  c.insert(QStringLiteral("changeContractButton"), open ? 1 : 0);
  c.insert(QStringLiteral("stopContractButton"), open ? 1 : 0);
  list[index] = c;
}

std::optional<QString> FinanceBook::applyStop(qint64 uid) {
  QJsonArray& list = contractsOf(uid);
  // Only the first match is changed. User 46 starts with two contracts in "effect", so with no
  // other change in between a second call takes 7047 and a third is refused.
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i][kStatusKey].toString() != "effect") continue;
    setStatus(list, i, QStringLiteral("stopCheck"));
    // Read again after setStatus: writing back an object taken earlier would undo the new status.
    QJsonObject c = list[i].toObject();
    c.insert(QStringLiteral("stopSubmitDate"), now().date().toString(Qt::ISODate));
    list[i] = c;
    return std::nullopt;
  }
  return QStringLiteral("没有生效中的融资合同");
}

std::optional<QString> FinanceBook::confirmStop(qint64 uid, qint64 id, const QJsonValue& defaultDraw) {
  const std::optional<qint64> draw = integerOf(defaultDraw);
  if (!draw || (*draw != 1 && *draw != 2)) return QStringLiteral("defaultDraw参数错误");
  const qsizetype i = indexOf(uid, id);
  if (i < 0) return unknownContractText();
  QJsonArray& list = contractsOf(uid);
  if (list[i][kStatusKey].toString() != "stopSign") return QStringLiteral("该合同不在待签署状态");
  setStatus(list, i, QStringLiteral("stop"));
  // Stored only after every check has passed, so a refused call leaves no choice behind. A
  // repeated call is refused because the status is no longer "stopSign".
  defaultDraws_.insert(id, *draw);
  return std::nullopt;
}

std::optional<qint64> FinanceBook::defaultDrawOf(qint64, qint64 id) const {
  const auto it = defaultDraws_.constFind(id);
  if (it == defaultDraws_.constEnd()) return std::nullopt;
  return *it;
}

std::optional<QString> FinanceBook::apply(qint64 uid, const QString& customerAccount, const QString& accountNo,
                                          const QString& leverRateId, const QString& effectMonthId) {
  const QJsonObject configure = FinanceDemoData::configure();
  const QJsonArray ratios = configure[QStringLiteral("levelRateList")].toArray();
  if (!hasConfigured(ratios, QStringLiteral("ID"), leverRateId)) return QStringLiteral("融资比例不存在");
  if (!hasConfigured(configure[QStringLiteral("effectMonthList")].toArray(), QStringLiteral("ID"), effectMonthId))
    return QStringLiteral("有效周期不存在");
  // The empty account is tested by itself, or a customer without one would match an empty
  // accountNo.
  if (customerAccount.isEmpty() || accountNo != customerAccount) return QStringLiteral("交易账户不正确");
  QJsonArray& list = contractsOf(uid);
  for (const QJsonValue& c : list)
    if (inForce(c[kStatusKey].toString())) return QStringLiteral("您已有生效中的融资合同");
  // The caller names the ratio by ID, but the line and rate lists are keyed by its Content: ID "3"
  // becomes "1:3", which gives warnLine "138%" (the last of two), closeLine "115%" and yearRate
  // "7.2%".
  QString ratio;
  for (const QJsonValue& r : ratios)
    if (r[QStringLiteral("ID")].toString() == leverRateId) ratio = r[QStringLiteral("Content")].toString();
  QString period;
  for (const QJsonValue& p : configure[QStringLiteral("effectMonthList")].toArray())
    if (p[QStringLiteral("ID")].toString() == effectMonthId) period = p[QStringLiteral("Content")].toString();
  // The id is drawn after the last refusal, so a refused application uses none. The counter is
  // shared by all customers.
  QJsonObject added = FinanceDemoData::contract(nextId_++, accountNo, QStringLiteral("applyCheck"), 0);
  added.insert(QStringLiteral("leverRate"), ratio);
  // The lines and the rate configured for the ratio, as the form showed them.
  for (const char* line : {"warnLine", "closeLine", "yearRate"}) {
    const QString list = QString::fromLatin1(line) + QStringLiteral("List");
    added.insert(QLatin1String(line), lastContentOf(configure[list].toArray(), ratio));
  }
  added.insert(QStringLiteral("effectMonth"), period);
  added.insert(QStringLiteral("applyDate"), now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  list.prepend(added);
  return std::nullopt;
}

std::optional<QString> FinanceBook::changeRate(qint64 uid, const QString& rate) {
  if (!hasConfigured(FinanceDemoData::configure()[QStringLiteral("levelRateList")].toArray(), QStringLiteral("Content"),
                     rate))
    return QStringLiteral("融资比例不存在");
  QJsonArray& list = contractsOf(uid);
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (list[i][kStatusKey].toString() != "effect") continue;
    // The first contract in "effect" decides: if it has renewal type 3 the call is refused and no
    // later one is tried. Once user 46's first contract has left "effect", 7047 is next and is
    // refused here.
    if (list[i][QStringLiteral("renewalType")].toInteger() == 3) return QStringLiteral("当前融资不可合同变更");
    setStatus(list, i, QStringLiteral("changeCheck"));
    return std::nullopt;
  }
  return QStringLiteral("没有生效中的融资合同");
}

std::optional<QString> FinanceBook::renew(qint64 uid, qint64 id, const QJsonValue& types) {
  const std::optional<qint64> way = integerOf(types);
  if (!way || (*way != 1 && *way != 2)) return QStringLiteral("types参数错误");
  const qsizetype i = indexOf(uid, id);
  if (i < 0) return unknownContractText();
  QJsonArray& list = contractsOf(uid);
  QJsonObject c = list[i].toObject();
  // Type 3 is tested before the status, so such a contract gets this message in any status. Of the
  // others, 7050 in "changeCheck" may be renewed and 7051 in "stop" may not.
  if (c[QStringLiteral("renewalType")].toInteger() == 3) return QStringLiteral("当前融资不可更改到期方式");
  if (!inForce(c[kStatusKey].toString())) return QStringLiteral("该合同不可更改到期方式");
  c.insert(QStringLiteral("renewalType"), *way);
  c.insert(QStringLiteral("renewalTypeStr"), FinanceDemoData::renewalText(*way));
  list[i] = c;
  return std::nullopt;
}
