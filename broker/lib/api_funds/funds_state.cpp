#include "api_funds/funds_state.h"

#include "api_funds/bank_card_seed.h"

#include "broker_clock.h"
#include "local_broker.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

FundsState::FundsState() {
  if (QStandardPaths::isTestModeEnabled()) {
    // Tests leave no mail behind.
    testOutbox_ = std::make_unique<QTemporaryDir>();
    outboxDir_ = testOutbox_->path();
  } else {
    outboxDir_ = QDir::temp().filePath(QStringLiteral("local-broker-outbox"));
  }
}

FundsState::~FundsState() = default;

FundsState& FundsState::of(LocalBroker& broker) {
  FundsState& state = broker.component<FundsState>();
  if (!state.broker_) {
    state.broker_ = &broker;
    state.clock_ = &BrokerClock::of(broker);
  }
  if (state.restBase_.isEmpty() && broker.isListening()) {
    state.restBase_ = broker.baseUrl(ServerKind::Rest);
    // The demo customer's cards take the first ids, whoever asks first.
    state.cardsOf(DemoAccount::kUserId);
  }
  return state;
}

QJsonArray& FundsState::cardsOf(qint64 uid) {
  auto it = cards_.find(uid);
  if (it != cards_.end()) return *it;
  return *cards_.insert(uid, BankCardSeed::cardsFor(uid, restBase_, nextCardId_));
}

QJsonArray FundsState::cards(qint64 uid) { return cardsOf(uid); }

bool FundsState::ownsCard(qint64 uid, qint64 cardId) { return !card(uid, cardId).isEmpty(); }

std::optional<qint64> FundsState::cardOwner(qint64 cardId) const {
  for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
    for (const QJsonValue& c : *it)
      if (c[QStringLiteral("id")].toInteger() == cardId) return it.key();
  return std::nullopt;
}

QJsonObject FundsState::card(qint64 uid, qint64 id) {
  for (const QJsonValue& c : cardsOf(uid))
    if (c[QStringLiteral("id")].toInteger() == id) return c.toObject();
  return {};
}

qint64 FundsState::nowMs() const { return clock_ ? clock_->nowMs() : QDateTime::currentMSecsSinceEpoch(); }

QString FundsState::sendEmailCode(qint64 uid, const QString& email) {
  ++codesSent_;
  // Six digits that differ from one code to the next.
  const QString code = QString::number(100000 + (codesSent_ * 7919 + 4242) % 900000);
  emailCodes_.insert(uid, IssuedCode{code, nowMs()});
  mail(uid, email, code);
  return code;
}

void FundsState::mail(qint64 uid, const QString& email, const QString& code) {
  QDir dir(outboxDir_);
  if (!dir.mkpath(QStringLiteral("."))) return;
  QFile::setPermissions(dir.absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  const QString name = QStringLiteral("%1-%2-%3.txt").arg(nowMs()).arg(uid).arg(codesSent_);
  QSaveFile file(dir.filePath(name));
  if (!file.open(QIODevice::WriteOnly)) return;
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString text = QStringLiteral("To: %1\nSubject: 银行卡验证码\n\n您的验证码是 %2，%3 分钟内有效。\n")
                           .arg(email, code)
                           .arg(kCodeValidMs / 60000);
  file.write(text.toUtf8());
  file.commit();
}

QStringList FundsState::outbox() const {
  QStringList out;
  const QDir dir(outboxDir_);
  for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
    out << dir.filePath(name);
  return out;
}

std::optional<QString> FundsState::lastEmailCode(qint64 uid) const {
  const auto it = emailCodes_.constFind(uid);
  if (it == emailCodes_.constEnd()) return std::nullopt;
  return it->code;
}

FundsState::CodeCheck FundsState::takeEmailCode(qint64 uid, const QString& code) {
  const auto it = emailCodes_.find(uid);
  if (it == emailCodes_.end() || code != it->code) return CodeCheck::Wrong;
  const bool expired = nowMs() - it->issuedMs > kCodeValidMs;
  emailCodes_.erase(it);
  return expired ? CodeCheck::Expired : CodeCheck::Accepted;
}

bool FundsState::saveCard(qint64 uid, QJsonObject card) {
  QJsonArray& cards = cardsOf(uid);
  const QJsonValue id = card.value(QStringLiteral("id"));
  if (id.isNull() || id.isUndefined()) {
    card.insert(QStringLiteral("id"), nextCardId_++);
    cards.append(card);
    return true;
  }
  for (qsizetype i = 0; i < cards.size(); ++i) {
    if (cards.at(i)[QStringLiteral("id")].toInteger() == id.toInteger()) {
      cards.replace(i, card);
      return true;
    }
  }
  return false;
}

bool FundsState::removeCard(qint64 uid, qint64 id) {
  QJsonArray& cards = cardsOf(uid);
  for (qsizetype i = 0; i < cards.size(); ++i) {
    if (cards.at(i)[QStringLiteral("id")].toInteger() == id) {
      cards.removeAt(i);
      return true;
    }
  }
  return false;
}
