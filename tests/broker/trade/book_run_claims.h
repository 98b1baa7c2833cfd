#pragma once

#include "broker/trade/book_run_served.h"

#include "pages/main/calculation_fund.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

// What a customer's open orders claim of his positions, lending lines and
// money, worked out here from the served orders and positions (never by
// asking the broker's own rule), and the rules over it:
//   - a position's closable (its served availableCount) is the long less
//     its open sales, or the short less its open buys;
//   - no short beyond its line: the short and the open sales beyond the
//     long holding stay within the line (a short seeded beyond it may only
//     shrink), and kynum serves what the line still lends;
//   - the served hold (wtbzj) of each unit is the margin its open orders
//     claim: each open buy its margin at its limit, and per security the
//     margin of the shares the open sales would sell beyond the long
//     holding, at those sales' own prices, dearest first (the worst order
//     their fills may come in); closes hold nothing and sell the holding
//     first;
//   - the largest sale and close the served figures allow is accepted
//     where the money pays for it, and one lot more refused; the buy form's
//     buyable quantity is accepted.
// Each broken rule is one line of text naming it.
class BookRunClaims {
 public:
  // An order checked without booking it: its refusal, or nothing when accepted.
  using TryOrder = std::function<std::optional<QString>(qint64 uid, qint64 stockId, int direction, int orderType,
                                                        qint64 quantity, double price)>;

  BookRunClaims(QList<RunSecurity> securities, calculation_fund::RateTable rates);

  // The lines the customers' kynum showed before anything was sold, and the shorts they held then.
  void start(const Served& served);
  void check(const ServedCustomer& customer, QStringList& broken) const;
  // Tries the largest orders of one customer and security at `price`.
  QStringList checkLargest(const ServedCustomer& customer, qint64 stockId, double price,
                           const TryOrder& tryOrder) const;

  // What the order forms offer: the buy form's buyable quantity at `price`
  // (from the wallet's available principal) and the sell form's sellable
  // one (the long holding's available count and the rules' kynum).
  qint64 buyable(const ServedCustomer& customer, qint64 stockId, double price) const;
  static qint64 sellable(const ServedCustomer& customer, qint64 stockId);

 private:
  double buyRate(const RunSecurity& s) const;
  // What the buy form's arithmetic makes of `quantity` at `price`, in the
  // security's currency: the margin an order of it holds.
  double marginOf(const RunSecurity& s, const MinChangeInfo& rules, qint64 quantity, double price) const;
  double claimedMargin(const ServedCustomer& customer, const QString& unit) const;

  void checkClosable(const ServedCustomer& customer, QStringList& broken) const;
  void checkLines(const ServedCustomer& customer, QStringList& broken) const;
  void checkHolds(const ServedCustomer& customer, QStringList& broken) const;

  QList<RunSecurity> securities_;
  calculation_fund::RateTable rates_;
  std::map<std::pair<qint64, qint64>, qint64> lines_;         // by customer and security
  std::map<std::pair<qint64, qint64>, qint64> seededShorts_;  // by customer and security
};
