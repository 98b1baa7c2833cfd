/*
 * Decides whether a password try is accepted, wrong or refused; the caller has already compared
 * the password and passes the result in. Trade tries go to a run counter with a timed lock, login
 * tries to a sliding window of times, and unknown names to a window kept in names_. Each path
 * tests the limit before it looks at the result or counts the try, so refused tries do not prolong
 * a refusal.
 */
#include "api_account/password_tries.h"

#include "broker_clock.h"
#include "local_broker.h"

PasswordTries& PasswordTries::of(LocalBroker& broker) {
  PasswordTries& tries = broker.component<PasswordTries>();
  if (!tries.clock_) tries.clock_ = &BrokerClock::of(broker);
  return tries;
}

qint64 PasswordTries::nowMs() const {
  static const BrokerClock processClock;  // for a table no broker holds
  return (clock_ ? *clock_ : processClock).steadyMs();
}

PasswordTries::Check PasswordTries::judge(Password password, qint64 userId, bool right) {
  return password == Password::kTrade ? judgeTrade(userId, right) : judgeLogin(userId, right);
}

PasswordTries::Check PasswordTries::judgeUnknown(const QString& name) {
  if (name.size() > kMaxNameLength) return Check::kWrong;
  const qint64 now = nowMs();
  // Spaces around a name and its letter case are dropped, so that variants of one name share a
  // count.
  const QString key = name.trimmed().toLower();
  if (names_.countSince(key, now - kLoginWindowMs) >= kMaxLoginTriesPerWindow) return Check::kLocked;
  names_.add(key, now);
  return Check::kWrong;
}

void PasswordTries::forget(Password password, qint64 userId) {
  if (password == Password::kTrade)
    trade_.remove(userId);
  else
    login_.remove(userId);
}

PasswordTries::Check PasswordTries::judgeTrade(qint64 userId, bool right) {
  const qint64 now = nowMs();
  TradeCount& count = trade_[userId];
  if (count.wrongInARow >= kMaxTradeTries) {
    // The fifth wrong try still answers kWrong and starts the 15 minutes; the next one is the
    // first refused.
    if (now - count.lastWrongMs < kTradeLockMs) return Check::kLocked;
    count.wrongInARow = 0;
  }
  if (right) {
    trade_.remove(userId);
    return Check::kAccepted;
  }
  ++count.wrongInARow;
  count.lastWrongMs = now;
  return Check::kWrong;
}

PasswordTries::Check PasswordTries::judgeLogin(qint64 userId, bool right) {
  const qint64 now = nowMs();
  const auto it = login_.find(userId);
  if (it != login_.end()) {
    PasswordTriesByName::dropBefore(*it, now - kLoginWindowMs);
    if (it->size() >= kMaxLoginTriesPerWindow) return Check::kLocked;
  }
  if (right) {
    if (it != login_.end()) login_.erase(it);
    return Check::kAccepted;
  }
  login_[userId].append(now);
  return Check::kWrong;
}
