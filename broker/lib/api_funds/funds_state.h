#pragma once

#include "api_account/demo_account.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

class LocalBroker;

// The funds data that requests change, per customer: the bound bank cards
// and the last e-mail code sent for a card change. Every call names the
// customer (the user the request's token belongs to); a customer only ever
// sees and changes its own cards. One per broker.
class FundsState {
 public:
  static FundsState& of(LocalBroker& broker);

  // Every card of the customer, personal and corporate, in the order bound.
  QJsonArray cards(qint64 uid = DemoAccount::kUserId);
  bool ownsCard(qint64 uid, qint64 cardId);

  // A new code for the customer; its previous one stops working.
  QString sendEmailCode(qint64 uid, const QString& email);
  // The last code sent to the customer, for tests and the demo's console.
  std::optional<QString> lastEmailCode(qint64 uid = DemoAccount::kUserId) const;
  // True once for the customer's last code; a used code is gone.
  bool takeEmailCode(qint64 uid, const QString& code);

  // Adds a card (no "id") or replaces the customer's card of that id; false
  // for an id the customer has no card of.
  bool saveCard(qint64 uid, QJsonObject card);
  bool removeCard(qint64 uid, qint64 id);

  // The institution accounts between which the customer may transfer.
  static QStringList institutionAccounts(qint64 uid);

 private:
  QJsonArray& cardsOf(qint64 uid);

  QHash<qint64, QJsonArray> cards_;
  QHash<qint64, QString> emailCodes_;
  qint64 nextCardId_ = 1;
  qint64 codesSent_ = 0;
};
