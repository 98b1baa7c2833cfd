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

qint64 EmailCodes::nowMs() const { return clock_ ? clock_->nowMs() : QDateTime::currentMSecsSinceEpoch(); }

QString EmailCodes::send(Purpose purpose, const QString& address) {
  const QString code =
      QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1'000'000), 6, 10, QLatin1Char('0'));
  waiting_.insert(key(purpose, address), Issued{code, nowMs(), 0});
  sent_ << code;
  mail(purpose, address, code);
  return code;
}

EmailCodes::Check EmailCodes::take(Purpose purpose, const QString& address, const QString& code) {
  const auto it = waiting_.find(key(purpose, address));
  if (it == waiting_.end()) return Check::kWrong;
  if (nowMs() - it->sentMs > kValidMs) {
    waiting_.erase(it);
    return Check::kExpired;
  }
  if (code != it->code) {
    if (++it->wrongTries >= kMaxWrongTries) waiting_.erase(it);
    return Check::kWrong;
  }
  waiting_.erase(it);
  return Check::kAccepted;
}

std::optional<QString> EmailCodes::waiting(Purpose purpose, const QString& address) const {
  const auto it = waiting_.constFind(key(purpose, address));
  if (it == waiting_.constEnd()) return std::nullopt;
  return it->code;
}

void EmailCodes::mail(Purpose purpose, const QString& address, const QString& code) {
  QDir dir(outboxDir_);
  if (!dir.mkpath(QStringLiteral("."))) return;
  QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString name = QStringLiteral("%1-%2.txt").arg(nowMs()).arg(sent_.size(), 6, 10, QLatin1Char('0'));
  QSaveFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString subject = purpose == Purpose::kCard ? QStringLiteral("银行卡验证码") : QStringLiteral("验证码");
  const QString text = QStringLiteral("To: %1\nSubject: %2\n\n您的验证码是 %3，%4 分钟内有效。\n")
                           .arg(address, subject, code)
                           .arg(kValidMs / 60000);
  file.write(text.toUtf8());
  file.commit();
}

QStringList EmailCodes::outbox() const {
  QStringList out;
  const QDir dir(outboxDir_);
  for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    out << dir.filePath(name);
  return out;
}
