#pragma once

#include "trade/order_matching.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class LocalBroker;
struct UniverseRecord;

// The market the broker's open orders meet (one per broker:
// `MarketMatcher::of`): the levels the quote socket last showed for the
// security, side by side (QuoteServer::shownBookOf: its snapshot at the
// broker's clock before any quote), less what fills took from them since;
// a side the latest quote shows empty fills nothing until a quote shows it. A new order meets them at once; every later
// quote of the security is a move of the market that the open orders meet
// again, oldest order first, while the security trades at the broker's
// clock. Each fill goes through the trading book, which tells the
// customer's trade connections.
class MarketMatcher {
 public:
  static MarketMatcher& of(LocalBroker& broker);

  // Fills what the market gives of one open order now.
  void match(qint64 uid, qint64 orderNo);
  // The market of `innerCode` moved: its open orders meet the new levels.
  void moved(const QString& innerCode);
  // The securities that have open orders in the market.
  QStringList keysWithOpenOrders() const;

  // The levels on the side an order of `direction` takes, best first, with
  // what they still show.
  QList<OrderMatching::Level> levels(const UniverseRecord& security, int direction);

 private:
  // What fills took from a shown book, by price in ten-thousandths.
  struct Taken {
    quint64 shown = 0;
    QHash<qint64, qint64> quantities;
  };
  Taken& takenOf(const QString& innerCode, quint64 shown);

  LocalBroker* broker_ = nullptr;
  QHash<QString, Taken> taken_;
};
