#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

class LocalBroker;

// The funds data of the demo user that requests change: the bound bank
// cards and the last e-mail code sent for a card change. One per broker.
class FundsState {
 public:
  FundsState();

  static FundsState& of(LocalBroker& broker);

  // Every bound card, personal and corporate, in the order they were bound.
  QJsonArray cards() const { return cards_; }

  // A new code for the given address; the previous one stops working.
  QString sendEmailCode(const QString& email);
  // The last code sent, for tests and the demo's console.
  std::optional<QString> lastEmailCode() const { return emailCode_; }
  // True once for the code last sent; a used code is gone.
  bool takeEmailCode(const QString& code);

  // Adds a card (no "id") or replaces the card of that id; false for an
  // unknown id.
  bool saveCard(QJsonObject card);
  bool removeCard(qint64 id);

 private:
  QJsonArray cards_;
  std::optional<QString> emailCode_;
  qint64 nextCardId_ = 1;
  qint64 codesSent_ = 0;
};
