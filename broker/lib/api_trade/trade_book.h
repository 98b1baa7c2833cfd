#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BrokerClock;
class LocalBroker;

// One held position. `valuedAt` is the price the server reports (0 for a
// suspended security, whose figures stay those of `lastClose`).
struct BookPosition {
  qint64 stockId = 0;
  QString no;
  qint64 openType = 1;  // 1 long, 2 short
  qint64 count = 0;
  double avgPrice = 0;
  double valuedAt = 0;
  double lastClose = 0;
  qint64 stockType = 1;
};

// One trading unit of a customer: unit 0 is the wallet.
struct BookUnit {
  qint64 unitId = 0;
  QString currency;
  double cash = 0;
  double held = 0;  // money held by open buy orders

  // The unit's available cash as its record serves it ("fycash"): a fifth
  // of the cash stays as cover, and open buys hold their margin. What a buy
  // may spend is BuyingPower's.
  double available() const { return cash * 0.8 - held; }
};

struct BookOrder {
  qint64 orderNo = 0;
  qint64 unitId = 0;
  qint64 stockId = 0;
  qint64 tradeFlag = 1;  // 1 buy, 2 sell
  qint64 priceType = 1;  // 1 limit
  // "1" not sent, "2" sent, "3" part filled, "4" sent awaiting cancel, "5"
  // rejected, "6" waiting to be sent, "7" filled, "8" cancelled, "9" part
  // filled and cancelled.
  QString status;
  qint64 amount = 0;
  qint64 dealt = 0;
  double price = 0;
  double avgPrice = 0;
  QDateTime created;
  QDateTime modified;
  qint64 algoId = 0;  // the algorithmic order's `uid()`; 0: not part of one
  QString memo;
  qint64 orderType = 5;  // 5 limit order, 9 closing order
  // The money an open buy holds for what is left of it: in HKD on the
  // wallet, in the unit's currency on the order's unit; `rateToHkd` and
  // `rateToUnit` convert its amounts for them.
  double heldHkd = 0;
  double heldLocal = 0;
  double rateToHkd = 1;
  double rateToUnit = 1;  // a US share's dollars in its HKD unit
  // Placed through the trade server or by an algorithmic order: the
  // broker's market fills it (the seeded orders are only listed).
  bool atMarket = false;

  // Waiting, sent or part filled: may still fill or be cancelled.
  bool isOpen() const {
    return status == QLatin1String("1") || status == QLatin1String("2") || status == QLatin1String("3") ||
           status == QLatin1String("4") || status == QLatin1String("6");
  }
};

struct BookDeal {
  qint64 dealNo = 0;
  qint64 orderNo = 0;
  qint64 stockId = 0;
  qint64 tradeFlag = 1;
  qint64 quantity = 0;
  double price = 0;
  double fee = 0;
  double profit = 0;
  QDateTime time;
};

struct BookAlgo {
  qint64 id = 0;
  qint64 type = 1;  // 1 TWAP, 2 VWAP, 3 Trigger
  QString name;
  QString status;
  QString statusName;
  qint64 stockId = 0;
  double price = 0;
  qint64 quantity = 0;
  qint64 tradeType = 1;
  qint64 priceType = 1;  // 1 limit, 2 market
  QDateTime start, end, created;
  QString triggerCondition, triggerPrice;
  // Records of older server versions are listed without an id or a uid
  // (null); such an order cannot be stopped or asked for its stock orders.
  bool idKnown = true;
  bool uidKnown = true;
  // Placed by the customer: the broker runs it (AlgoRunner) and lists its
  // progress from its stock orders; the seeded ones are only listed.
  bool runs = false;
  qint64 level = 0;  // a market order's level on the other side (1 or 2)

  // What the client knows the algorithmic order by, and asks its orders with.
  qint64 uid() const { return 600000 + id; }
};

// Securities lending: credit on a security, and what a customer may use of it.
struct LendingLine {
  qint64 stockId = 0;
  qint64 totalCredit = 0;
  qint64 available = 0;
  QDate start, end;
  // A line the server lists without "marketcode".
  bool marketCodeKnown = true;
};

// Everything one customer trades with.
struct CustomerBook {
  QString accountNo;
  QList<BookPosition> positions;
  QList<BookUnit> units;
  QList<BookOrder> orders;
  QList<BookDeal> deals;
  QList<BookAlgo> algos;
  QList<LendingLine> lending;

  // Long shares of `stockId` that no open sell holds (0 for a short position).
  qint64 availableToSell(qint64 stockId) const;
  // What open sells of `stockId` have yet to sell, and what of it lies
  // beyond the long holding (sold short on borrowed shares).
  qint64 openSellQuantity(qint64 stockId) const;
  qint64 borrowedByOpenSells(qint64 stockId) const;

  // What an algorithmic order's stock orders asked for and filled, and the
  // filled quantity's average price.
  struct AlgoProgress {
    qint64 ordered = 0;
    qint64 filled = 0;
    double avgPrice = 0;
  };
  AlgoProgress progressOf(const BookAlgo& algo) const;
};

// The trading book of every customer, one per broker, shared by the REST
// routes and the trade server: a customer's book is seeded on first use and
// changes only through the calls below, each of which tells the customer's
// trade connections (pushes 15 order, 14 order state, 17 position, 16 asset).
class TradeBook {
 public:
  // What the trade server writes to one customer's connections.
  using Pusher = std::function<void(qint64 uid, quint8 type, const QByteArray& body)>;

  static TradeBook& of(LocalBroker& broker);

  // The fee of one deal: a rate of its amount, never under a minimum, in cents.
  static constexpr double kFeeRate = 0.0003;
  static constexpr double kMinimumFee = 5;
  static double feeOf(double amount);

  void setPusher(Pusher pusher) { pusher_ = std::move(pusher); }

  CustomerBook& customer(qint64 uid);
  const CustomerBook& customer(qint64 uid) const { return const_cast<TradeBook*>(this)->customer(uid); }
  // The customers whose book was seeded, in order.
  QList<qint64> customerIds() const;

  // --- changes, pushed to the customer's trade connections ---
  // A new order (its number assigned when 0; reserveOrderNo gives one ahead);
  // it takes its money hold from the wallet and its unit. Answers the number.
  qint64 addOrder(qint64 uid, BookOrder order);
  qint64 reserveOrderNo() { return nextOrderNo_++; }
  // Fills `quantity` of an open order at `price`: a deal, the order, the
  // position and the unit's cash follow.
  std::optional<BookDeal> fill(qint64 uid, qint64 orderNo, qint64 quantity, double price);
  // Cancels what is left of an open order ("9" when part of it was filled)
  // and releases its hold; false when none is open.
  bool cancel(qint64 uid, qint64 orderNo, const QString& memo = {});
  // Cash in or out of a unit.
  bool changeCash(qint64 uid, qint64 unitId, double delta);
  // Stops the customer's algorithmic order `id` ("1" waiting or "2"
  // running); `cancelOrders` also cancels its open stock orders. Answers the
  // refusal, or nothing when stopped.
  std::optional<QString> stopAlgo(qint64 uid, std::optional<qint64> id, bool cancelOrders);
  // Holds `cents` of the unit trading in `currency` for a money request
  // under review (negative: gives them back); false without such a unit.
  bool withhold(qint64 uid, const QString& currency, qint64 cents);

  const BookOrder* order(qint64 uid, qint64 orderNo) const;
  // The wallet (unit 0).
  const BookUnit* wallet(qint64 uid) const;
  const BookPosition* position(qint64 uid, qint64 stockId) const;

  // The unit trading in `currency` (an A-share "CNY" trades in the "CNH" unit).
  const BookUnit* unitFor(qint64 uid, const QString& currency) const;
  // What the customer may sell of `stockId` beyond its position (a line lent
  // beyond its credit gives nothing).
  qint64 lendingAvailable(qint64 uid, qint64 stockId) const;

 private:
  void push(qint64 uid, quint8 type, const QByteArray& body = {});
  void pushOrder(qint64 uid, const BookOrder& order);
  // Takes (`sign` 1) or gives back (-1) `fraction` of an order's hold.
  void moveHold(CustomerBook& book, BookOrder& order, double fraction, int sign);
  qint64 now() const;

  const BrokerClock* clock_ = nullptr;
  Pusher pusher_;
  QHash<qint64, CustomerBook> books_;
  qint64 nextOrderNo_ = 900001;
  qint64 nextDealNo_ = 950001;
};
