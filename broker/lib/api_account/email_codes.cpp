#include "api_account/email_codes.h"

#include "broker_clock.h"
#include "local_broker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Drops the times before `since` from the front of `times` (oldest first).
void dropTimesBefore(QList<qint64>& times, qint64 since) {
  qsizetype old = 0;
  while (old < times.size() && times.at(old) < since) ++old;
  times.remove(0, old);
}

}  // namespace

EmailCodes::EmailCodes() {
  if (QStandardPaths::isTestModeEnabled()) {
    // Tests leave no mail behind.
    testOutbox_ = std::make_unique<QTemporaryDir>();
    outboxDir_ = testOutbox_->path();
  } else {
    outboxDir_ = QDir::temp().filePath(QStringLiteral("local-broker-outbox"));
  }
}

EmailCodes::~EmailCodes() = default;

EmailCodes& EmailCodes::of(LocalBroker& broker) {
  EmailCodes& codes = broker.component<EmailCodes>();
  if (!codes.clock_) codes.clock_ = &BrokerClock::of(broker);
  return codes;
}

QString EmailCodes::key(Purpose purpose, const QString& address) {
  return QString::number(int(purpose)) + u':' + address.trimmed().toLower();
}

qint64 EmailCodes::nowMs() const {
  static const BrokerClock processClock;  // for codes no broker holds
  return (clock_ ? *clock_ : processClock).steadyMs();
}

std::optional<QString> EmailCodes::send(Purpose purpose, const QString& address, Delivery delivery) {
  const qint64 now = nowMs();
  dropTimesBefore(allSends_, now - kWindowMs);
  if (allSends_.size() >= kMaxCodesPerWindowAll) return std::nullopt;
  const QString ledgerKey = key(purpose, address);
  if (ledgers_.size() >= forgetAt_ && !ledgers_.contains(ledgerKey)) forgetStaleLedgers(now);
  Ledger& ledger = ledgers_[ledgerKey];
  dropTimesBefore(ledger.sends, now - kWindowMs);
  if (ledger.sends.size() >= kMaxCodesPerWindow) return std::nullopt;

  const QString code =
      QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1'000'000), 6, 10, QLatin1Char('0'));
  ledger.code = code;
  ledger.waiting = true;
  ledger.sentMs = now;
  ledger.wrongTries = 0;
  ledger.sends.append(now);
  allSends_.append(now);
  sent_ << code;
  if (sent_.size() > kMaxCodesPerWindowAll) sent_.removeFirst();
  if (delivery == Delivery::kMail) mail(purpose, address, code);
  return code;
}

// A ledger whose last code went out a window and a code's life ago holds no
// code and no try of the window: forgetting it changes no reply. What stays
// are the ledgers of the codes of about the last window, which the
// broker-wide limit bounds. The next sweep waits until the ledgers have
// doubled, so that a sweep's cost is spread over the requests that made
// them, however many ledgers a sweep keeps.
void EmailCodes::forgetStaleLedgers(qint64 now) {
  for (auto it = ledgers_.begin(); it != ledgers_.end();) {
    if (it->sends.isEmpty() || it->sends.constLast() < now - kWindowMs - kValidMs)
      it = ledgers_.erase(it);
    else
      ++it;
  }
  forgetAt_ = std::max<qsizetype>(kMaxCodesPerWindowAll, 2 * ledgers_.size());
}

EmailCodes::Check EmailCodes::take(Purpose purpose, const QString& address, const QString& code) {
  // An address nothing was asked for has nothing to guess.
  const auto it = ledgers_.find(key(purpose, address));
  if (it == ledgers_.end()) return Check::kWrong;
  Ledger& ledger = *it;
  const qint64 now = nowMs();
  dropTimesBefore(ledger.wrongTriesAt, now - kWindowMs);
  if (ledger.wrongTriesAt.size() >= kMaxWrongTriesPerWindow) {
    ledger.waiting = false;
    return Check::kLocked;
  }
  if (!ledger.waiting) return Check::kWrong;
  if (now - ledger.sentMs > kValidMs) {
    ledger.waiting = false;
    return Check::kExpired;
  }
  if (code != ledger.code) {
    ledger.wrongTriesAt.append(now);
    if (++ledger.wrongTries >= kMaxWrongTries) ledger.waiting = false;
    return Check::kWrong;
  }
  ledger.waiting = false;
  ledger.wrongTriesAt.clear();
  return Check::kAccepted;
}

std::optional<QString> EmailCodes::waiting(Purpose purpose, const QString& address) const {
  const auto it = ledgers_.constFind(key(purpose, address));
  if (it == ledgers_.constEnd() || !it->waiting) return std::nullopt;
  return it->code;
}

void EmailCodes::mail(Purpose purpose, const QString& address, const QString& code) {
  QDir dir(outboxDir_);
  if (!dir.mkpath(QStringLiteral("."))) return;
  QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // Named in the order written, across runs too: the wall clock's time, then
  // this run's count (the broker's clock may be set back).
  const QString name = QStringLiteral("mail-%1-%2.txt")
                           .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                           .arg(++mailed_, 6, 10, QLatin1Char('0'));
  QSaveFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString subject = purpose == Purpose::kCard ? QStringLiteral("银行卡验证码") : QStringLiteral("验证码");
  const QString text = QStringLiteral("To: %1\nSubject: %2\n\n您的验证码是 %3，%4 分钟内有效。\n")
                           .arg(address, subject, code)
                           .arg(kValidMs / 60000);
  file.write(text.toUtf8());
  if (file.commit()) trimOutbox();
}

// The newest mails stay; older ones, of this run or an earlier one, go.
void EmailCodes::trimOutbox() const {
  const QStringList mails = outbox();
  for (qsizetype i = 0; i < mails.size() - kOutboxLimit; ++i) QFile::remove(mails.at(i));
}

QStringList EmailCodes::outbox() const {
  QStringList out;
  const QDir dir(outboxDir_);
  for (const QString& name : dir.entryList({QStringLiteral("mail-*.txt")}, QDir::Files, QDir::Name))
    out << dir.filePath(name);
  return out;
}
