#pragma once

#include "api_trade/trade_book.h"
#include "universe/universe_generator.h"

#include <QHash>
#include <QList>

class BrokerClock;
class LocalBroker;

// The server's record of past trading: what the history lists and their
// exports read besides the live book. The demo customer (42) has about 40
// calendar days of busy trading before today on a Shanghai A share ("101"),
// a Hong Kong stock ("103"), a US stock ("106") and a security of stock
// type 6: 250 orders (filled, partly filled then cancelled, cancelled
// unfilled) with more than 1,000 deals inside any 30 days, with gains,
// losses and deals at break-even. Other customers have none. Made on first
// use from the broker's clock, then fixed.
class HistoryArchive {
 public:
  static constexpr int kDays = 40;
  static constexpr int kOrders = 250;

  struct Records {
    QList<BookOrder> orders;  // oldest first
    QList<BookDeal> deals;    // oldest first
  };

  static HistoryArchive& of(LocalBroker& broker);
  static Records seed(qint64 uid, qint64 nowMs);
  // The security of stock type 6 the archive trades.
  static const UniverseRecord& typeSixSecurity();

  const Records& customer(qint64 uid);

 private:
  const BrokerClock* clock_ = nullptr;
  QHash<qint64, Records> records_;
};
