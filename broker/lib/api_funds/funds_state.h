#pragma once

#include "api_account/demo_account.h"
#include "api_account/email_codes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class LocalBroker;

// The funds data that requests change, per customer: the bound bank cards
// and the card code waiting for each. Every call names the customer (the
// user the request's token belongs to); a customer only ever sees and
// changes its own cards. One per broker. Card codes are EmailCodes of the
// purpose kCard, bound to the address the customer had them sent to.
class FundsState {
 public:
  static FundsState& of(LocalBroker& broker);

  // Every card of the customer, personal and corporate, in the order bound.
  QJsonArray cards(qint64 uid = DemoAccount::kUserId);
  bool ownsCard(qint64 uid, qint64 cardId);
  // The customer whose card `cardId` is (card ids are unique across customers).
  std::optional<qint64> cardOwner(qint64 cardId) const;

  // A new card code for the customer, mailed to `email`; its previous one
  // stops working. Nothing when EmailCodes' limits refuse it.
  std::optional<QString> sendEmailCode(qint64 uid, const QString& email);
  // The card code waiting for the customer, for tests.
  std::optional<QString> lastEmailCode(qint64 uid = DemoAccount::kUserId) const;
  // EmailCodes::take of the customer's card code.
  EmailCodes::Check takeEmailCode(qint64 uid, const QString& code);

  // Adds a card (no "id") or replaces the customer's card of that id; false
  // for an id the customer has no card of.
  bool saveCard(qint64 uid, QJsonObject card);
  bool removeCard(qint64 uid, qint64 id);
  // The card of that id, or an empty object.
  QJsonObject card(qint64 uid, qint64 id);

  // The REST server's address, that logo addresses start with.
  QString restBase() const { return restBase_; }

 private:
  QJsonArray& cardsOf(qint64 uid);

  LocalBroker* broker_ = nullptr;
  EmailCodes* codes_ = nullptr;
  QString restBase_;
  QHash<qint64, QJsonArray> cards_;
  // The address each customer's card code went to.
  QHash<qint64, QString> codeAddress_;
  qint64 nextCardId_ = 1;
};
