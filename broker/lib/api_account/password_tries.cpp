#include "api_account/password_tries.h"

#include "broker_clock.h"
#include "local_broker.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Drops the tries before `since` from the front of `tries` (oldest first).
void dropPasswordTriesBefore(QList<qint64>& tries, qint64 since) {
  qsizetype old = 0;
  while (old < tries.size() && tries.at(old) < since) ++old;
  tries.remove(0, old);
}

QString customerKey(qint64 userId) { return QStringLiteral("customer:") + QString::number(userId); }

}  // namespace

PasswordTries& PasswordTries::of(LocalBroker& broker) {
  PasswordTries& tries = broker.component<PasswordTries>();
  if (!tries.clock_) tries.clock_ = &BrokerClock::of(broker);
  return tries;
}

qint64 PasswordTries::nowMs() const { return clock_ ? clock_->nowMs() : QDateTime::currentMSecsSinceEpoch(); }

PasswordTries::Check PasswordTries::judge(Password password, qint64 userId, bool right) {
  return password == Password::kTrade ? judgeTrade(userId, right) : judgeLogin(customerKey(userId), right);
}

PasswordTries::Check PasswordTries::judgeUnknown(const QString& name) {
  if (name.size() > kMaxNameLength) return Check::kWrong;
  return judgeLogin(QStringLiteral("name:") + name.trimmed().toLower(), false);
}

void PasswordTries::forget(Password password, qint64 userId) {
  if (password == Password::kTrade)
    trade_.remove(userId);
  else
    login_.remove(customerKey(userId));
}

PasswordTries::Check PasswordTries::judgeTrade(qint64 userId, bool right) {
  const qint64 now = nowMs();
  TradeCount& count = trade_[userId];
  if (count.wrongInARow >= kMaxTradeTries) {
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

PasswordTries::Check PasswordTries::judgeLogin(const QString& key, bool right) {
  const qint64 now = nowMs();
  if (login_.size() >= forgetAt_ && !login_.contains(key)) forgetStaleLoginCounts(now);
  const auto it = login_.find(key);
  if (it != login_.end()) {
    dropPasswordTriesBefore(*it, now - kLoginWindowMs);
    if (it->size() >= kMaxLoginTriesPerWindow) return Check::kLocked;
  }
  if (right) {
    if (it != login_.end()) login_.erase(it);
    return Check::kAccepted;
  }
  login_[key].append(now);
  return Check::kWrong;
}

// A count whose newest try is an hour old is empty: forgetting it changes no
// reply. The next sweep waits until the counts have doubled, so that a
// sweep's cost is spread over the tries that made them.
void PasswordTries::forgetStaleLoginCounts(qint64 now) {
  for (auto it = login_.begin(); it != login_.end();) {
    if (it->isEmpty() || it->constLast() < now - kLoginWindowMs)
      it = login_.erase(it);
    else
      ++it;
  }
  forgetAt_ = std::max<qsizetype>(kMinForgetAt, 2 * login_.size());
}
