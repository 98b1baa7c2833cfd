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

FundsState::FundsState() {
  cards_.append(card(nextCardId_++, "6222 **** **** 1234", "示例银行", "SLYH"));
  cards_.append(card(nextCardId_++, "6225 **** **** 5678", "演示商业银行", "YSSY"));
}

FundsState& FundsState::of(LocalBroker& broker) { return broker.component<FundsState>(); }

QString FundsState::sendEmailCode(const QString&) {
  ++codesSent_;
  // Six digits that differ from one code to the next.
  emailCode_ = QString::number(100000 + (codesSent_ * 7919 + 4242) % 900000);
  return *emailCode_;
}

bool FundsState::takeEmailCode(const QString& code) {
  if (!emailCode_ || code != *emailCode_) return false;
  emailCode_.reset();
  return true;
}

bool FundsState::saveCard(QJsonObject card) {
  const QJsonValue id = card.value(QStringLiteral("id"));
  if (id.isNull() || id.isUndefined()) {
    card.insert(QStringLiteral("id"), nextCardId_++);
    cards_.append(card);
    return true;
  }
  for (qsizetype i = 0; i < cards_.size(); ++i) {
    if (cards_.at(i)[QStringLiteral("id")].toInteger() == id.toInteger()) {
      cards_.replace(i, card);
      return true;
    }
  }
  return false;
}

bool FundsState::removeCard(qint64 id) {
  for (qsizetype i = 0; i < cards_.size(); ++i) {
    if (cards_.at(i)[QStringLiteral("id")].toInteger() == id) {
      cards_.removeAt(i);
      return true;
    }
  }
  return false;
}
