/*
 * Works out what a customer can move and records the requests that were accepted. Available
 * principal is computed from the trade book on each call, while institution accounts are built on
 * first use and then kept here with their lowered balances. A request passes through accept(),
 * which writes a row to the wallet and then has the trade book withhold the amount. Text becomes
 * whole cents on the way in and text again on the way out, so sums between the two are exact.
 */
#include "api_funds/money_book.h"

#include "api_account/account_book.h"
#include "api_account/demo_account.h"
#include "api_account/demo_users.h"
#include "api_funds/wallet_state.h"
#include "api_trade/asset_figures.h"
#include "api_trade/trade_book.h"

#include "broker_clock.h"
#include "local_broker.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace {

// Well inside qint64, whose limit is about 9.2e18, so a double clamped to it converts without
// overflow. The largest amount centsOf() yields, 99,999,999,999,999,999, is just below it.
constexpr qint64 kMaxCents = 100'000'000'000'000'000;
constexpr int kOrganAccounts = 12;

MoneyBook::InstitutionAccount institutionAccountOf(qint64 id, const QString& code, const QString& name, qint64 hkdCents,
                                                   double interest) {
  // Multiplying before dividing keeps the integer fraction: 5,000,000 cents in HKD give 4,500,000
  // in CNH and 625,000 in USD.
  MoneyBook::InstitutionAccount a;
  a.id = id;
  a.organCode = code;
  a.name = name;
  a.transferableCents = {{QStringLiteral("HKD"), hkdCents},
                         {QStringLiteral("CNH"), hkdCents * 9 / 10},
                         {QStringLiteral("USD"), hkdCents / 8}};
  a.interest = interest;
  return a;
}

// The institution of the institution customer: its main account, which
// charges a penalty on transfers, and eleven sub-accounts.
QList<MoneyBook::InstitutionAccount> organInstitution() {
  // The index drives every figure: 0 gives id 4801, code JG48001 and 2,000,000 cents, and 11 gives
  // id 4812, code JG48012 and 4,750,000 cents.
  QList<MoneyBook::InstitutionAccount> accounts;
  for (int i = 0; i < kOrganAccounts; ++i) {
    const QString code = QStringLiteral("JG%1").arg(48001 + i);
    const QString name =
        i == 0 ? QStringLiteral("演示机构主账户") : QStringLiteral("演示机构子账户%1").arg(i, 2, 10, QLatin1Char('0'));
    accounts.append(institutionAccountOf(4801 + i, code, name, 2'000'000 + 250'000 * i,
                                         i == 0 ? MoneyBook::kInstitutionPenaltyRate : 0));
  }
  return accounts;
}

// Any other customer's two accounts: a main and a sub-account.
QList<MoneyBook::InstitutionAccount> pairInstitution(qint64 uid) {
  // Ids derived from the user id keep customers apart: user 7 gets 701 and 702, user 8 gets 801
  // and 802.
  const qint64 first = uid == DemoAccount::kUserId ? 5001 : uid * 100 + 1;
  return {institutionAccountOf(first, QStringLiteral("JG%1").arg(first), QStringLiteral("机构主账户"), 5'000'000, 0),
          institutionAccountOf(first + 1, QStringLiteral("JG%1").arg(first + 1), QStringLiteral("机构子账户"),
                               1'000'000, 0)};
}

}  // namespace

MoneyBook& MoneyBook::of(LocalBroker& broker) {
  MoneyBook& book = broker.component<MoneyBook>();
  book.broker_ = &broker;
  return book;
}

// Exact and case-sensitive, so "hkd" is refused. The three codes are also the keys of each
// account's transferable amounts.
bool MoneyBook::isCurrency(const QString& code) {
  return code == QLatin1String("HKD") || code == QLatin1String("CNH") || code == QLatin1String("USD");
}

// The fraction is padded to two digits before the sum: "1000.5" gives 100050 and "12." gives 1200.
// Signs, separators and a third decimal do not match, and the limit of 15 whole digits keeps the
// product within qint64.
std::optional<qint64> MoneyBook::centsOf(const QString& text) {
  static const QRegularExpression decimal(QStringLiteral("^(\\d{1,15})(?:\\.(\\d{0,2}))?$"));
  const QRegularExpressionMatch m = decimal.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  QString decimals = m.captured(2);
  while (decimals.size() < 2) decimals.append(QLatin1Char('0'));
  return m.captured(1).toLongLong() * 100 + decimals.toLongLong();
}

// The sign is written separately because integer division would lose it on small amounts: -5 cents
// gives 0 and 5, shown as "-0.05".
QString MoneyBook::amountText(qint64 cents) {
  const qint64 magnitude = std::abs(cents);
  return QStringLiteral("%1%2.%3")
      .arg(cents < 0 ? QStringLiteral("-") : QString())
      .arg(magnitude / 100)
      .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

bool MoneyBook::isFrozen(qint64 uid) const { return AccountBook::of(*broker_).isFrozen(uid); }

qint64 MoneyBook::availableCents(qint64 uid, const QString& currency) const {
  const TradeBook& trades = TradeBook::of(*broker_);
  const BookUnit* unit = trades.unitFor(uid, currency);
  if (!unit) return 0;
  // Rounding comes before the cast, which would cut 0.29 * 100, held as 28.999..., down to 28
  // cents.
  const double available = std::round(AssetFigures(*broker_).unit(trades.customer(uid), *unit).fycash * 100);
  return qint64(std::clamp(available, double(-kMaxCents), double(kMaxCents)));
}

// With 1,000,000 USD cents available the result is -5,000,000, so callers must accept a negative
// figure. For CNH only the rate is set; the penalty is not taken off the amount.
MoneyBook::Withdrawable MoneyBook::withdrawable(qint64 uid, const QString& currency) const {
  Withdrawable w;
  w.currentCents = availableCents(uid, currency);
  if (currency == QLatin1String("USD")) w.currentCents -= kUsdFinancingCents;
  if (currency == QLatin1String("CNH")) w.interest = kCnhPenaltyRate;
  return w;
}

// The reference leads to the stored list, so changes made through it last. Adding another
// customer's list may move the entries, so do not hold it, or a pointer from institutionAccount(),
// across such a call.
QList<MoneyBook::InstitutionAccount>& MoneyBook::institution(qint64 uid) {
  auto it = institutions_.find(uid);
  if (it == institutions_.end())
    it = institutions_.insert(uid, uid == DemoUsers::kOrganId ? organInstitution() : pairInstitution(uid));
  return *it;
}

// Ids are compared as text after trimming: " 5001 " matches 5001, but "05001" does not.
MoneyBook::InstitutionAccount* MoneyBook::institutionAccount(qint64 uid, const QString& id) {
  for (InstitutionAccount& a : institution(uid))
    if (QString::number(a.id) == id.trimmed()) return &a;
  return nullptr;
}

// Asking about a user builds that user's accounts if they do not exist yet, so this lookup can add
// entries to `institutions_`.
std::optional<qint64> MoneyBook::institutionOwner(qint64 uid, const QString& id) {
  for (const BrokerUser& u : AccountBook::of(*broker_).users())
    if (u.userId != uid && institutionAccount(u.userId, id)) return u.userId;
  return std::nullopt;
}

QJsonObject MoneyBook::accountJson(const InstitutionAccount& account) {
  return QJsonObject{{"id", account.id},
                     {"organCode", account.organCode},
                     {"name", account.name},
                     {"money", double(account.transferableCents.value(QStringLiteral("HKD"))) / 100}};
}

// Checks nothing itself: the caller must have settled the frozen state, currency and amount. The
// row has to be listed before withhold(), whose push would otherwise go out without it.
void MoneyBook::accept(qint64 uid, qint64 rowType, const QString& typestr, const QString& currency, qint64 cents,
                       const QString& targetCurrency, const QString& mark) {
  listPending(uid, rowType, typestr, QStringLiteral("审核中"), 2, currency, cents, targetCurrency, mark);
  // Pushes the asset change, and the pending row with it.
  TradeBook::of(*broker_).withhold(uid, currency, cents);
}

void MoneyBook::listPending(qint64 uid, qint64 rowType, const QString& typestr, const QString& statusStr,
                            qint64 direction, const QString& currency, qint64 cents, const QString& targetCurrency,
                            const QString& mark) {
  TradeBook& trades = TradeBook::of(*broker_);
  const QString accountNo = trades.customer(uid).accountNo;
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(BrokerClock::of(*broker_).nowMs());
  // One counter serves all customers and row types: type 27 with order 1 gives "27000001", and the
  // row's number is "P27000001". Six digits is a minimum width, not a limit.
  const QString serial = QStringLiteral("%1%2").arg(rowType).arg(nextOrder_++, 6, 10, QLatin1Char('0'));
  WalletState::of(*broker_).addPendingFlow(
      uid, QJsonObject{{"status", 0},
                       {"statusStr", statusStr},
                       {"type", rowType},
                       {"typestr", typestr},
                       {"createDate", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                       {"currency", currency},
                       {"money", amountText(cents)},
                       {"targetAccount", accountNo},
                       {"sourceAccount", accountNo},
                       {"orderNo", QStringLiteral("P") + serial},
                       {"dealNo", QString()},
                       {"tradeTime", QString()},
                       {"mark", mark},
                       {"stockName", QString()},
                       {"stockCode", QString()},
                       {"targetMoney", QString()},
                       {"direction", direction},
                       {"checkdate", QString()},
                       {"targetCurrency", targetCurrency.isEmpty() ? currency : targetCurrency}});
}
