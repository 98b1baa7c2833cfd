#pragma once

#include "broker/trade/book_run_served.h"

#include "pages/main/calculation_fund.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

// What the invariant run saw happen (the quotes it showed, the fills the
// pushes told, the money it paid in) and the rules of the book over it,
// each written once, with figures worked out here and never by asking the
// broker's own rule:
//   - every deal at a level the latest quote of its security showed on its
//     side (asks for a buy, bids for a sell), within what the level showed
//     and within the order's limit;
//   - no close crosses zero, and each served position is what its deals
//     made it (count, side and average);
//   - each unit's available principal is the client's own computation of
//     the served records;
//   - the units' cash moved only by fees, realised results, deposits and
//     transfers between units, and the transfers cancel out at the
//     wallet's rates;
//   - the open-orders list shows the orders the pushes left open;
//   - every record the run reads is one the client can read.
// Each broken rule is one line of text naming it; none: all held.
class BookRunModel {
 public:
  struct Level {
    double price = 0;
    qint64 shown = 0;
    qint64 taken = 0;  // by fills since the quote
  };
  struct Quote {
    double last = 0;
    QList<Level> bids, asks;
  };

  BookRunModel(QList<RunSecurity> securities, calculation_fund::RateTable rates);

  // The run starts from the book as served: its positions and cash.
  void start(const Served& served);
  // What the latest quote of a security shows.
  void quoted(qint64 stockId, const Quote& quote);
  // Money paid into a unit.
  void deposited(qint64 uid, const QString& currency, double amount);
  // A fill the pushes told of: checked against the latest quote, the
  // order's limit and the position, then booked here.
  QStringList filled(qint64 uid, const PushedOrder& order, qint64 quantity, double price);
  // The rules over the whole served state.
  QStringList check(const Served& served) const;

 private:
  struct Position {
    qint64 count = 0;  // negative for a short
    double avgPrice = 0;
  };
  struct Money {
    double startCash = 0;       // realcash at the start
    double startTransfers = 0;  // totalTransfercash at the start
    double realised = 0;        // results less fees since
    double deposited = 0;       // paid in since
  };
  struct Customer {
    std::map<qint64, Position> positions;
    std::map<QString, Money> money;  // by unit currency
  };

  // The security's code, else its id.
  QString nameOf(qint64 stockId) const;
  void checkPositions(const ServedCustomer& served, QStringList& broken) const;
  void checkPrincipal(const ServedCustomer& served, QStringList& broken) const;
  void checkCash(const ServedCustomer& served, QStringList& broken) const;
  void checkListed(const ServedCustomer& served, QStringList& broken) const;

  QList<RunSecurity> securities_;
  calculation_fund::RateTable rates_;
  std::map<qint64, Quote> quotes_;
  std::map<qint64, Customer> customers_;
};
