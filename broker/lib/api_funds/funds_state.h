#pragma once

#include "api_account/demo_account.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BrokerClock;
class LocalBroker;
class QTemporaryDir;

// The funds data that requests change, per customer: the bound bank cards
// and the last e-mail code sent for a card change. Every call names the
// customer (the user the request's token belongs to); a customer only ever
// sees and changes its own cards. One per broker.
//
// A code is six digits, used once and valid kCodeValidMs on the broker's
// clock. The broker "mails" it as a message file in its outbox folder
// (outboxDir()), never on its console.
class FundsState {
 public:
  static constexpr qint64 kCodeValidMs = 5 * 60 * 1000;
  enum class CodeCheck { Accepted, Wrong, Expired };

  FundsState();
  ~FundsState();

  static FundsState& of(LocalBroker& broker);

  // Every card of the customer, personal and corporate, in the order bound.
  QJsonArray cards(qint64 uid = DemoAccount::kUserId);
  bool ownsCard(qint64 uid, qint64 cardId);
  // The customer whose card `cardId` is (card ids are unique across customers).
  std::optional<qint64> cardOwner(qint64 cardId) const;

  // A new code for the customer, mailed to `email`; its previous one stops working.
  QString sendEmailCode(qint64 uid, const QString& email);
  // The last code sent to the customer, for tests.
  std::optional<QString> lastEmailCode(qint64 uid = DemoAccount::kUserId) const;
  // Accepted once for the customer's last unexpired code; a used code is gone.
  CodeCheck takeEmailCode(qint64 uid, const QString& code);

  // Adds a card (no "id") or replaces the customer's card of that id; false
  // for an id the customer has no card of.
  bool saveCard(qint64 uid, QJsonObject card);
  bool removeCard(qint64 uid, qint64 id);
  // The card of that id, or an empty object.
  QJsonObject card(qint64 uid, qint64 id);

  // Where the mails go: "local-broker-outbox" in the system's temporary
  // folder (a private temporary folder of its own in tests).
  QString outboxDir() const { return outboxDir_; }
  void setOutboxDir(const QString& dir) { outboxDir_ = dir; }
  // The mail files written, oldest first.
  QStringList outbox() const;

  // The REST server's address, that logo addresses start with.
  QString restBase() const { return restBase_; }

 private:
  struct IssuedCode {
    QString code;
    qint64 issuedMs = 0;
  };
  QJsonArray& cardsOf(qint64 uid);
  qint64 nowMs() const;
  void mail(qint64 uid, const QString& email, const QString& code);

  LocalBroker* broker_ = nullptr;
  BrokerClock* clock_ = nullptr;
  QString restBase_;
  QHash<qint64, QJsonArray> cards_;
  QHash<qint64, IssuedCode> emailCodes_;
  qint64 nextCardId_ = 1;
  qint64 codesSent_ = 0;
  std::unique_ptr<QTemporaryDir> testOutbox_;
  QString outboxDir_;
};
