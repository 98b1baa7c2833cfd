#include "api_funds/funds_state.h"

#include "local_broker.h"

namespace {

QJsonObject card(qint64 id, const char* cardNo, const char* bankName, const char* bankCode) {
  return QJsonObject{{"cardNo", cardNo},   {"cardNoEdit", cardNo}, {"bankName", bankName}, {"cardType", "储蓄卡"},
                     {"logo", ""},         {"backImg", ""},        {"id", id},             {"bankCode", bankCode},
                     {"province", "110000"}, {"country", "1"},     {"city", "110100"},     {"branchName", "示例支行"},
                     {"bankUser", ""},     {"bankAccount", ""},    {"swiftCode", ""},      {"pathCode", ""},
                     {"bankAddress", ""}};
}

}  // namespace

FundsState& FundsState::of(LocalBroker& broker) {
  FundsState& state = broker.component<FundsState>();
  // The demo customer's cards take the first ids, whoever asks first.
  state.cardsOf(DemoAccount::kUserId);
  return state;
}

QJsonArray& FundsState::cardsOf(qint64 uid) {
  auto it = cards_.find(uid);
  if (it != cards_.end()) return *it;
  QJsonArray seeded;
  if (uid == DemoAccount::kUserId) {
    seeded.append(card(nextCardId_++, "6222 **** **** 1234", "示例银行", "SLYH"));
    seeded.append(card(nextCardId_++, "6225 **** **** 5678", "演示商业银行", "YSSY"));
  } else {
    seeded.append(card(nextCardId_++, "6217 **** **** 4321", "示例银行", "SLYH"));
  }
  return *cards_.insert(uid, seeded);
}

QJsonArray FundsState::cards(qint64 uid) { return cardsOf(uid); }

bool FundsState::ownsCard(qint64 uid, qint64 cardId) {
  for (const QJsonValue& c : cardsOf(uid))
    if (c[QStringLiteral("id")].toInteger() == cardId) return true;
  return false;
}

QString FundsState::sendEmailCode(qint64 uid, const QString&) {
  ++codesSent_;
  // Six digits that differ from one code to the next.
  const QString code = QString::number(100000 + (codesSent_ * 7919 + 4242) % 900000);
  emailCodes_.insert(uid, code);
  return code;
}

std::optional<QString> FundsState::lastEmailCode(qint64 uid) const {
  const auto it = emailCodes_.constFind(uid);
  if (it == emailCodes_.constEnd()) return std::nullopt;
  return *it;
}

bool FundsState::takeEmailCode(qint64 uid, const QString& code) {
  const auto it = emailCodes_.find(uid);
  if (it == emailCodes_.end() || code != *it) return false;
  emailCodes_.erase(it);
  return true;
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

QStringList FundsState::institutionAccounts(qint64 uid) {
  if (uid == DemoAccount::kUserId) return {QStringLiteral("5001"), QStringLiteral("5002")};
  return {QString::number(uid * 100 + 1), QString::number(uid * 100 + 2)};
}
