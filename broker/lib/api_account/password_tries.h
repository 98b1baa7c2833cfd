#pragma once

#include "api_account/password_tries_by_name.h"

#include <QHash>
#include <QList>
#include <QString>

class BrokerClock;
class LocalBroker;

// Wrong passwords counted per account, one count per password for every
// route that checks it, across sessions and tokens, on the broker's clock
// (tests move it by hand), as a trading server counts them:
// - the trade password (six digits: a million of them), checked by the
//   securities account's login, the trade-password change and the grant and
//   revocation of the automatic login: after kMaxTradeTries wrong in a row,
//   every try is refused, the right password's too, until kTradeLockMs have
//   passed since the last (kLocked); then the count starts again. An even
//   chance of guessing it takes some 25,000 hours.
// - the login password (letters and digits, far more of them), checked by
//   the sign-in by password (by e-mail or account name: one account) and the
//   login-password change: at most kMaxLoginTriesPerWindow wrong in any
//   kLoginWindowMs (10 an hour, as an address's e-mail codes): past them
//   every try is refused until the oldest falls out of the hour. A stranger
//   who knows the address can spend an account's hour, so the bound is
//   loose enough that a person mistyping never meets it, and what it closes
//   is short and one way in only: the sign-in by e-mail code stays open.
// A right password, when not refused, clears its count; a reset by e-mail
// code sets a new password, so the tries at the old one are forgotten.
//
// A sign-in naming no customer is counted alike under the name, so that no
// reply tells who is a customer (a name longer than an e-mail address can be
// is no one's and not counted). Names are counted in bounded memory
// (PasswordTriesByName): past kMaxUnknownNames within the hour, the name
// tried longest ago is forgotten. Customers' counts are exact.
//
// Locks are measured on the broker's steady clock (BrokerClock::steadyMs):
// setting the wall clock back or forward neither lengthens nor shortens one.
class PasswordTries {
 public:
  enum class Password { kLogin, kTrade };
  enum class Check { kAccepted, kWrong, kLocked };

  static constexpr int kMaxTradeTries = 5;
  static constexpr qint64 kTradeLockMs = 15 * 60 * 1000;
  static constexpr int kMaxLoginTriesPerWindow = 10;
  static constexpr qint64 kLoginWindowMs = 60 * 60 * 1000;
  static constexpr int kMaxNameLength = 254;
  static constexpr qsizetype kMaxUnknownNames = PasswordTriesByName::kMaxNames;

  // The routes' replies to a try while refused.
  static QString tooManyTradeTriesText() { return QStringLiteral("交易密码错误次数过多，请稍后再试"); }
  static QString tooManyLoginTriesText() { return QStringLiteral("登录密码错误次数过多，请稍后再试"); }
  static QString tooManyTriesText(Password password) {
    return password == Password::kTrade ? tooManyTradeTriesText() : tooManyLoginTriesText();
  }

  static PasswordTries& of(LocalBroker& broker);

  // A try at `userId`'s password, `right` or not: kAccepted only when right
  // and not refused. A wrong try is counted; a refused one is not.
  Check judge(Password password, qint64 userId, bool right);
  // A sign-in by password naming `name`, which is no customer's: never
  // accepted, counted as a customer's wrong try.
  Check judgeUnknown(const QString& name);
  // The password was reset: its tries so far are forgotten.
  void forget(Password password, qint64 userId);
  // Names no customer has whose tries are counted now.
  qsizetype countedNames() const { return names_.size(); }

 private:
  struct TradeCount {
    int wrongInARow = 0;
    qint64 lastWrongMs = 0;
  };
  qint64 nowMs() const;
  Check judgeTrade(qint64 userId, bool right);
  Check judgeLogin(qint64 userId, bool right);

  const BrokerClock* clock_ = nullptr;
  QHash<qint64, TradeCount> trade_;
  QHash<qint64, QList<qint64>> login_;  // wrong tries within the window, oldest first
  PasswordTriesByName names_;
};
