/*
 * Keeps each customer's card list in a hash and builds it from the seed the first time that
 * customer is asked for. Lookups, saves and removals go through that list, while card codes are
 * left to EmailCodes and only the address used is remembered here. Callers must come through of(),
 * which sets the pointers and the address that the other methods rely on.
 */
#include "api_funds/funds_state.h"

#include "api_funds/bank_card_seed.h"

#include "local_broker.h"

FundsState& FundsState::of(LocalBroker& broker) {
  FundsState& state = broker.component<FundsState>();
  if (!state.broker_) {
    state.broker_ = &broker;
    state.codes_ = &EmailCodes::of(broker);
  }
  // The address is read once the broker listens, and before the demo cards are built, since the
  // seed takes it as input.
  if (state.restBase_.isEmpty() && broker.isListening()) {
    state.restBase_ = broker.baseUrl(ServerKind::Rest);
    // The demo customer's cards take the first ids, whoever asks first.
    state.cardsOf(DemoAccount::kUserId);
  }
  return state;
}

// A list is seeded once: a customer who removes every card keeps an empty list. Use the reference
// before asking for another customer, as an insert may move the hash's entries.
QJsonArray& FundsState::cardsOf(qint64 uid) {
  auto it = cards_.find(uid);
  if (it != cards_.end()) return *it;
  return *cards_.insert(uid, BankCardSeed::cardsFor(uid, restBase_, nextCardId_));
}

QJsonArray FundsState::cards(qint64 uid) { return cardsOf(uid); }

bool FundsState::ownsCard(qint64 uid, qint64 cardId) { return !card(uid, cardId).isEmpty(); }

// Searches only the lists built so far; being const, it cannot seed one.
std::optional<qint64> FundsState::cardOwner(qint64 cardId) const {
  for (auto it = cards_.cbegin(); it != cards_.cend(); ++it)
    for (const QJsonValue& c : *it)
      if (c[QStringLiteral("id")].toInteger() == cardId) return it.key();
  return std::nullopt;
}

// A card that is found holds at least its "id", so ownsCard() can take an empty object to mean
// absent.
QJsonObject FundsState::card(qint64 uid, qint64 id) {
  for (const QJsonValue& c : cardsOf(uid))
    if (c[QStringLiteral("id")].toInteger() == id) return c.toObject();
  return {};
}

std::optional<QString> FundsState::sendEmailCode(qint64 uid, const QString& email) {
  codeAddress_.insert(uid, email);
  return codes_->send(EmailCodes::Purpose::kCard, email);
}

std::optional<QString> FundsState::lastEmailCode(qint64 uid) const {
  const auto it = codeAddress_.constFind(uid);
  if (it == codeAddress_.constEnd()) return std::nullopt;
  return codes_->waiting(EmailCodes::Purpose::kCard, *it);
}

// Without a remembered address there is nothing to check against, so the code counts as wrong and
// EmailCodes is not asked.
EmailCodes::Check FundsState::takeEmailCode(qint64 uid, const QString& code) {
  const auto it = codeAddress_.constFind(uid);
  if (it == codeAddress_.constEnd()) return EmailCodes::Check::kWrong;
  return codes_->take(EmailCodes::Purpose::kCard, *it, code);
}

// Replacing swaps the whole object, so keys left out of `card` are lost. An id of 0 is not a
// missing id: it is looked up, not appended.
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
