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

// One held position, long or short. `avgPrice` is the average price of the
// deals that opened its current side. `valuedAt` is the price the book last
// gave it (0 for a suspended security, whose figures stay those of
// `lastClose`). Every figure of it carries its side through signedCount():
// its value and result are price × signedCount and (price − average) ×
// signedCount, and the positions list's today P/L is its value less its
// value at the day's open (`lastClose` × `beginCount`) less what today's
// deals bought into it.
struct BookPosition {
  qint64 stockId = 0;
  QString no;
  qint64 openType = 1;  // 1 long, 2 short
  qint64 count = 0;     // shares held or owed, never negative
  double avgPrice = 0;
  double valuedAt = 0;
  double lastClose = 0;
  qint64 stockType = 1;
  qint64 beginCount = 0;     // signedCount() at the day's open
  double todayBuyValue = 0;  // what today's deals bought less what they sold, at their prices

  // The count with the side in it: negative for a short.
  qint64 signedCount() const { return openType == 1 ? count : -count; }
};

// One trading unit of a customer, in its currency: the records the client
// works its figures out from (AssetFigures). There is no wallet unit: the
// wallet is the units' sum.
struct BookUnit {
  qint64 unitId = 0;
  QString currency;
  // Money paid in and out, transfers and exchanges, realised results less
  // fees: a buy pays its fee from it, a sale its fee and what it realised.
  double cash = 0;
  double frozen = 0;       // money requests under review ("frozencash")
  double netDeposits = 0;  // deposits less withdrawals ("netIncome")
  double transfersIn = 0;  // transfers and exchanges in less out ("totalTransfercash")
  // The day so far: the current principal it opened with, what was frozen
  // then, and what came in or went out since.
  double lastDayCash = 0;
  double lastDayFrozen = 0;
  double todayDeposits = 0;
  double todayWithdrawals = 0;
  double todayTransfers = 0;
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
  qint64 orderType = 5;  // 5 limit order, 9 closing order (at the market, whatever its price)
  // The margin an open buy holds, in the security's currency, on the unit of
  // that currency, and the shares it holds it for (its quantity): each fill
  // gives back its shares' part, the last fill or a cancel what is left.
  // Sales hold nothing of their own: what the open sales of a security may
  // sell short is held for the security as a whole (OpenClaims).
  double held = 0;
  qint64 heldFor = 0;
  // Placed through the trade server or by an algorithmic order: the
  // broker's market fills it (the seeded orders are only listed).
  bool atMarket = false;

  // A closing order takes the levels the market shows whatever price it
  // names; any other order only those its price reaches.
  bool takesAnyPrice() const { return orderType == 9; }
  // A closing order reduces its position and never takes it across zero.
  bool closes() const { return orderType == 9; }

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
  // When the book's day ends: the next use opens the next day.
  qint64 dayEndsMs = 0;

  // Takes the day's opening figures of the positions and units as they
  // stand (positions at their `lastClose`) for the day of `nowMs`.
  void openDay(qint64 nowMs);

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
// routes and the trade server: a customer's book is seeded on first use,
// opens a new day at its first use on a later day of the broker's clock, and
// changes only through the calls below, each of which tells the customer's
// trade connections (pushes 15 order, 14 order state, 17 position, 16 asset,
// and 21 lending quota where the change moved the rest of one of the
// customer's lending lines).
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
  // its hold leaves its unit's available principal. Answers the number.
  qint64 addOrder(qint64 uid, BookOrder order);
  qint64 reserveOrderNo() { return nextOrderNo_++; }
  // Fills `quantity` of an open order at `price`: a deal, the order and the
  // position follow; the unit's cash pays the fee and takes what the deal
  // realises of the position against its average (a sale of a long, a buy of
  // a short), and a buy's fill its part of the buy's hold. A deal that
  // crosses zero closes the one side whole and opens the other at its price.
  // A close fills at most what its position holds on its side; a close whose
  // position is gone is cancelled.
  std::optional<BookDeal> fill(qint64 uid, qint64 orderNo, qint64 quantity, double price);
  // Cancels what is left of an open order ("9" when part of it was filled)
  // and releases its hold; false when none is open.
  bool cancel(qint64 uid, qint64 orderNo, const QString& memo = {});
  // Money paid into a unit (negative: out of it): a deposit or a withdrawal.
  bool changeCash(qint64 uid, qint64 unitId, double delta);
  // Stops the customer's algorithmic order `id` ("1" waiting or "2"
  // running); `cancelOrders` also cancels its open stock orders. Answers the
  // refusal, or nothing when stopped.
  std::optional<QString> stopAlgo(qint64 uid, std::optional<qint64> id, bool cancelOrders);
  // Holds `cents` of the unit trading in `currency` for a money request
  // under review (negative: gives them back); false without such a unit.
  bool withhold(qint64 uid, const QString& currency, qint64 cents);

  const BookOrder* order(qint64 uid, qint64 orderNo) const;
  const BookPosition* position(qint64 uid, qint64 stockId) const;

  // The unit that money of `currency` sits in (AssetFigures::unitCurrencyOf).
  const BookUnit* unitFor(qint64 uid, const QString& currency) const;

 private:
  void push(qint64 uid, quint8 type, const QByteArray& body = {});
  void pushOrder(qint64 uid, const BookOrder& order);
  // The rest of the customer's lending line on `stockId` (what the pool
  // list serves as available), none without a line on it.
  std::optional<qint64> lineRestOf(qint64 uid, qint64 stockId) const;
  // Tells the customer of a change of his line on `stockId` when its rest
  // is no longer `before`: the pool list reloads on it, as the sell form
  // reads the line afresh on the position push.
  void pushLineRest(qint64 uid, qint64 stockId, std::optional<qint64> before);
  // An order changed what the customer's position of its security serves
  // as available (a sale of a long, a buy of a short): the position push
  // makes the client read it again.
  void pushClaimed(qint64 uid, const BookOrder& order);
  // Gives back the part of a buy's hold that `shares` of what it holds it
  // for take (all of it at `shares` ≥ heldFor).
  static void releaseHold(BookOrder& order, qint64 shares);
  // Cancels the open closes of `stockId` whose position holds nothing more
  // on the side they close.
  void cancelSpentCloses(qint64 uid, qint64 stockId);
  // A unit a trade took under zero available principal draws what it lacks
  // from the customer's other units, exchanged at the rates the wallet adds
  // them up at: the wallet stays as it was, and no unit is short while the
  // wallet is not.
  void cover(CustomerBook& book);
  // The book opens a new day with the prices of its clock.
  void openNewDay(CustomerBook& book);
  qint64 now() const;

  LocalBroker* broker_ = nullptr;
  const BrokerClock* clock_ = nullptr;
  Pusher pusher_;
  QHash<qint64, CustomerBook> books_;
  qint64 nextOrderNo_ = 900001;
  qint64 nextDealNo_ = 950001;
};
