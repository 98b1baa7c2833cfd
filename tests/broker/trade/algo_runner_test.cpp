#include "broker/trade/order_engine_fixture.h"

#include "api_trade/algo_config.h"
#include "api_trade/trade_book_json.h"
#include "market/market_calendar.h"
#include "market/price_path.h"
#include "trade/algo_runner.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// Customers' algorithmic orders placing their stock orders as the broker's
// clock moves, through the same market as any order.
class AlgoRunnerTest : public OrderEngineTest {
 protected:
  static constexpr qint64 kHands = 5;

  void SetUp() override {
    OrderEngineTest::SetUp();
    if (IsSkipped()) return;
    for (BookUnit& unit : book().customer(kDemo).units) unit.cash = 1e8;
    AlgoConfig::of(broker()).data = QJsonObject{{"twaptime", "120"}, {"vwaptime", "120"}};
  }

  static QDateTime at(QTime time) { return QDateTime(QDate(2026, 12, 15), time); }
  void clockAt(QTime time) { BrokerClock::of(broker()).setFixed(at(time).toMSecsSinceEpoch()); }
  AlgoRunner& runner() { return AlgoRunner::of(broker()); }

  // A customer's algorithmic order on 00700 from 10:20 to 10:30, as the route books it.
  BookAlgo& addAlgo(qint64 type, double price, qint64 priceType = 1, qint64 tradeType = 1) {
    CustomerBook& customer = book().customer(kDemo);
    BookAlgo algo;
    for (const BookAlgo& a : customer.algos) algo.id = std::max(algo.id, a.id);
    ++algo.id;
    algo.type = type;
    algo.status = QStringLiteral("1");
    algo.stockId = hk().id;
    algo.price = price;
    algo.priceType = priceType;
    algo.level = priceType == 2 ? 1 : 0;
    algo.quantity = kHands * hand(hk());
    algo.tradeType = tradeType;
    algo.start = at(QTime(10, 20));
    algo.end = at(QTime(10, 30));
    algo.runs = true;
    customer.algos.prepend(algo);
    return customer.algos.first();
  }
  const BookAlgo& algo(qint64 id) {
    for (const BookAlgo& a : book().customer(kDemo).algos)
      if (a.id == id) return a;
    return book().customer(kDemo).algos.first();
  }
  QList<BookOrder> childrenOf(qint64 id) {
    QList<BookOrder> out;
    for (const BookOrder& o : book().customer(kDemo).orders)
      if (o.algoId == algo(id).uid()) out << o;
    return out;
  }
  QJsonObject listed(qint64 id) {
    for (const QJsonValue& row : TradeBookJson::algos(book().customer(kDemo), std::nullopt))
      if (row["id"].toInteger() == id) return row.toObject();
    return {};
  }
  // A book around `mid` whose five levels each side show ten lots each.
  void showDeepBook(double mid) {
    showBook(hk(), mid, levels(hk(), ticks(hk(), mid, 1), 1, 10 * hand(hk())),
             levels(hk(), ticks(hk(), mid, -1), -1, 10 * hand(hk())));
  }
};

// Five intervals of two minutes: a lot due at the start of each, all of it
// by the end; a step places what is due since the last one, at the order's
// limit and the clock's time.
TEST_F(AlgoRunnerTest, ATwapPlacesItsChildrenAtEvenIntervalsOverItsWindow) {
  const double limitPrice = away(hk(), 1);
  const qint64 id = addAlgo(1, limitPrice).id;
  const struct {
    QTime clock;
    qint64 orderedHands;
    const char* status;
    const char* ordered;
  } moments[] = {
      {QTime(10, 19), 0, "1", "0%"},   {QTime(10, 20), 1, "2", "20%"}, {QTime(10, 21, 59), 1, "2", "20%"},
      {QTime(10, 22), 2, "2", "40%"},  {QTime(10, 27), 4, "2", "80%"}, {QTime(10, 30), 5, "2", "100%"},
      {QTime(10, 40), 5, "2", "100%"},
  };
  qint64 before = 0;
  for (const auto& m : moments) {
    SCOPED_TRACE(m.clock.toString().toStdString());
    clockAt(m.clock);
    runner().step();
    const QList<BookOrder> children = childrenOf(id);
    qint64 ordered = 0;
    for (const BookOrder& child : children) ordered += child.amount;
    EXPECT_EQ(ordered, m.orderedHands * hand(hk()));
    if (m.orderedHands > before) {
      const BookOrder& newest = children.last();
      EXPECT_EQ(newest.amount, (m.orderedHands - before) * hand(hk()));
      EXPECT_DOUBLE_EQ(newest.price, limitPrice);
      EXPECT_EQ(newest.created, at(m.clock));
      EXPECT_EQ(newest.status, QStringLiteral("2")) << "under the market: open";
    }
    before = m.orderedHands;
    EXPECT_EQ(algo(id).status, QLatin1String(m.status));
    EXPECT_EQ(listed(id)["weiTuoRate"].toString(), m.ordered);
    EXPECT_EQ(listed(id)["cengJiaoRate"].toString(), "0%");
  }
}

// A market TWAP's children take the best ask as it is shown and fill; the
// order is done once all of it filled.
TEST_F(AlgoRunnerTest, AMarketTwapFillsAndFinishes) {
  const qint64 id = addAlgo(1, 0, 2).id;
  const double mid = engine().topOf(hk()).bid;
  clockAt(QTime(10, 20));
  showDeepBook(mid);  // the quote steps the runner too
  const double ask = engine().topOf(hk()).ask;
  ASSERT_EQ(childrenOf(id).size(), 1);
  EXPECT_EQ(childrenOf(id)[0].status, QStringLiteral("7"));
  EXPECT_EQ(listed(id)["cengJiaoRate"].toString(), "20%");
  clockAt(QTime(10, 30));
  showDeepBook(mid);
  const CustomerBook::AlgoProgress progress = book().customer(kDemo).progressOf(algo(id));
  EXPECT_EQ(progress.filled, kHands * hand(hk()));
  EXPECT_DOUBLE_EQ(progress.avgPrice, ask);
  EXPECT_EQ(algo(id).status, QStringLiteral("3"));
  EXPECT_EQ(algo(id).statusName, QStringLiteral("已完成"));
  EXPECT_EQ(listed(id)["cengJiaoRate"].toString(), "100%");
  EXPECT_EQ(listed(id)["mark"].toString(),
            QStringLiteral("成交均价%1").arg(QString::number(ask, 'f', TickLadder::decimals(hk()) + 1)))
      << "the remark: the fill's average price";
}

// A VWAP's plan follows the market's minute volumes over its window, not
// the clock alone; it is whole lots and all of it by the end.
TEST_F(AlgoRunnerTest, AVwapPlansAlongTheVolumeCurve) {
  BookAlgo vwap = addAlgo(2, away(hk(), 1));
  vwap.quantity = 100 * hand(hk());
  const QList<QDateTime> points = MarketCalendar::points(hk().type, QDate(2026, 12, 15));
  const QList<qint64> volumes = PricePath::volumes(hk(), QDate(2026, 12, 15));
  const auto volumeUpTo = [&](const QDateTime& t) {
    qint64 sum = 0;
    for (int i = 0; i < points.size(); ++i)
      if (points[i] > vwap.start && points[i] <= t) sum += volumes[i];
    return sum;
  };
  const qint64 whole = volumeUpTo(vwap.end);
  bool unlikeTwap = false;
  qint64 before = 0;
  for (int step = 0; step < 5; ++step) {
    const QDateTime t = vwap.start.addSecs(120 * step);
    const qint64 planned = AlgoRunner::plannedBy(vwap, hk(), hand(hk()), 120, t.toMSecsSinceEpoch());
    const qint64 expected =
        step == 4 ? vwap.quantity : vwap.quantity * volumeUpTo(t.addSecs(120)) / whole / hand(hk()) * hand(hk());
    EXPECT_EQ(planned, expected) << "step " << step;
    EXPECT_GE(planned, before);
    EXPECT_EQ(planned % hand(hk()), 0);
    unlikeTwap |= planned != vwap.quantity * (step + 1) / 5;
    before = planned;
  }
  EXPECT_TRUE(unlikeTwap) << "the curve is not flat";
  EXPECT_EQ(AlgoRunner::plannedBy(vwap, hk(), hand(hk()), 120, vwap.end.toMSecsSinceEpoch()), vwap.quantity);
}

// Over an A share's lunch break the plan keeps counting trading time: each
// interval of a window around the break holds trading minutes, so each adds
// to the plan.
TEST_F(AlgoRunnerTest, AVwapAroundTheLunchBreakGrowsAtEveryInterval) {
  const UniverseRecord& ashare = TradeSeed::shortMainland();
  BookAlgo vwap = addAlgo(2, 1);
  vwap.stockId = ashare.id;
  vwap.quantity = 1000 * hand(ashare);
  vwap.start = at(QTime(11, 20));
  vwap.end = at(QTime(13, 10));
  qint64 before = 0;
  for (int step = 0; step < 10; ++step) {
    const QDateTime t = step < 5 ? vwap.start.addSecs(120 * step) : at(QTime(13, 0)).addSecs(120 * (step - 5));
    const qint64 planned = AlgoRunner::plannedBy(vwap, ashare, hand(ashare), 120, t.toMSecsSinceEpoch());
    EXPECT_GT(planned, before) << "step " << step << " at " << t.toString().toStdString();
    before = planned;
  }
}

// A Trigger places its whole quantity once the last price meets its
// condition within its window, and only once.
TEST_F(AlgoRunnerTest, ATriggerPlacesItsOrderWhenTheLastPriceMeetsItsCondition) {
  const double mid = engine().topOf(hk()).bid;
  const double level = ticks(hk(), mid, 2);
  const struct {
    const char* sign;
    int lastFromLevel;  // steps of the ladder from the trigger price
    QTime clock;
    bool fires;
  } cases[] = {
      {">=", 0, QTime(10, 21), true},  {">", 0, QTime(10, 21), false},  {">", 1, QTime(10, 21), true},
      {"<=", 0, QTime(10, 21), true},  {"<", 0, QTime(10, 21), false},  {"<", -1, QTime(10, 21), true},
      {">=", 0, QTime(10, 19), false}, {">=", 0, QTime(10, 31), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sign) + " " + std::to_string(c.lastFromLevel) + " " + c.clock.toString().toStdString());
    BookAlgo& trigger = addAlgo(3, away(hk(), 1));
    trigger.triggerCondition = QString::fromLatin1(c.sign);
    trigger.triggerPrice = QString::number(level);
    const qint64 id = trigger.id;
    clockAt(c.clock);
    const double last = ticks(hk(), level, c.lastFromLevel);
    showBook(hk(), last, levels(hk(), ticks(hk(), last, 1), 1, hand(hk())),
             levels(hk(), ticks(hk(), last, -1), -1, hand(hk())));
    const QList<BookOrder> children = childrenOf(id);
    ASSERT_EQ(children.size(), c.fires ? 1 : 0);
    EXPECT_EQ(algo(id).status, c.fires ? QStringLiteral("2") : QStringLiteral("1"));
    if (c.fires) {
      EXPECT_EQ(children[0].amount, kHands * hand(hk()));
    }
    runner().step();
    EXPECT_EQ(childrenOf(id).size(), children.size()) << "placed once";
    ASSERT_FALSE(book().stopAlgo(kDemo, id, true)) << "out of the way of the next case";
  }
}

// A stop places nothing more; stopping with the cancel also cancels the
// open child, a plain stop leaves it to the market.
TEST_F(AlgoRunnerTest, AStoppedOrderPlacesNothingMore) {
  for (const bool cancelOrders : {true, false}) {
    SCOPED_TRACE(cancelOrders ? "stop and cancel" : "stop");
    const qint64 id = addAlgo(1, away(hk(), 1)).id;
    clockAt(QTime(10, 20));
    runner().step();
    ASSERT_EQ(childrenOf(id).size(), 1);
    ASSERT_FALSE(book().stopAlgo(kDemo, id, cancelOrders));
    EXPECT_EQ(childrenOf(id)[0].status, cancelOrders ? QStringLiteral("8") : QStringLiteral("2"));
    clockAt(QTime(10, 30));
    runner().step();
    EXPECT_EQ(childrenOf(id).size(), 1);
    EXPECT_EQ(algo(id).status, cancelOrders ? QStringLiteral("5") : QStringLiteral("4"));
  }
}

// A slice meets only the levels the latest quote shows: a limit slice rests
// while its side shows nothing, and a market slice waits for a quote that
// shows its level of the other side, then takes it there.
TEST_F(AlgoRunnerTest, ASliceMeetsOnlyTheLevelsTheLatestQuoteShows) {
  const double mid = engine().topOf(hk()).bid;
  const QList<OrderMatching::Level> asks = levels(hk(), ticks(hk(), mid, 1), 1, 10 * hand(hk()));
  const QList<OrderMatching::Level> bids = levels(hk(), ticks(hk(), mid, -1), -1, 10 * hand(hk()));
  const struct {
    const char* what;
    qint64 priceType;
    qint64 level;   // of the other side, for a market slice
    int asksShown;  // by the quote at the window's start
  } cases[] = {
      {"a limit slice reaching the old asks, none shown", 1, 0, 0},
      {"a market slice at the best ask, none shown", 2, 1, 0},
      {"a market slice at the second ask, one shown", 2, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clockAt(QTime(10, 19));
    showDeepBook(mid);
    const double twapLimit = ticks(hk(), mid, 6);
    BookAlgo& twap = addAlgo(1, twapLimit, c.priceType);
    twap.level = c.level;
    const qint64 id = twap.id;
    clockAt(QTime(10, 20));
    showBook(hk(), mid, asks.mid(0, c.asksShown), bids);
    EXPECT_EQ(book().customer(kDemo).progressOf(algo(id)).filled, 0) << "nothing at the asks of the quote before";
    showDeepBook(mid);
    ASSERT_EQ(childrenOf(id).size(), 1);
    const BookOrder child = childrenOf(id)[0];
    EXPECT_DOUBLE_EQ(child.price, c.priceType == 1 ? twapLimit : asks[c.level - 1].price);
    EXPECT_EQ(child.dealt, hand(hk()));
    EXPECT_DOUBLE_EQ(child.avgPrice, asks[0].price) << "from the best ask its limit reaches";
    ASSERT_FALSE(book().stopAlgo(kDemo, id, true)) << "out of the way of the next case";
  }
}
