#include "broker/trade/order_engine_fixture.h"

#include "api_trade/trade_book_json.h"
#include "market/market_calendar.h"
#include "market/price_path.h"
#include "trade/market_matcher.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using OrderMatching::Fill;
using OrderMatching::Level;

namespace OrderMatching {

// For the expectations below (found by argument lookup).
bool operator==(const Fill& a, const Fill& b) {
  return std::abs(a.price - b.price) < 1e-9 && a.quantity == b.quantity && a.level == b.level;
}
void PrintTo(const Fill& f, std::ostream* out) { *out << f.quantity << "@" << f.price << "(level " << f.level << ")"; }

}  // namespace OrderMatching

// Level by level, whole lots, the odd remainder last and whole, never beyond
// the limit.
TEST(OrderMatchingTest, AnOrderTakesTheLevelsItsLimitReaches) {
  const QList<Level> asks{{10.0, 300}, {10.1, 200}, {10.2, 500}};
  const QList<Level> bids{{9.9, 300}, {9.8, 300}};
  const struct {
    const char* what;
    int direction;
    double limit;
    qint64 quantity, hand;
    QList<Level> levels;
    QList<Fill> fills;
  } cases[] = {
      {"within the first level", 1, 10.0, 200, 100, asks, {{10.0, 200, 0}}},
      {"across two levels, the rest left", 1, 10.1, 600, 100, asks, {{10.0, 300, 0}, {10.1, 200, 1}}},
      {"across three levels", 1, 10.2, 600, 100, asks, {{10.0, 300, 0}, {10.1, 200, 1}, {10.2, 100, 2}}},
      {"under the ask", 1, 9.99, 100, 100, asks, {}},
      {"levels showing less than a lot", 1, 10.2, 1000, 500, asks, {{10.2, 500, 2}}},
      {"an odd remainder where the level shows it", 1, 10.2, 250, 100, asks, {{10.0, 250, 0}}},
      {"an odd remainder at the next level",
       1,
       10.2,
       350,
       100,
       {{10.0, 300}, {10.1, 300}},
       {{10.0, 300, 0}, {10.1, 50, 1}}},
      {"a sell down the bids", 2, 9.8, 500, 100, bids, {{9.9, 300, 0}, {9.8, 200, 1}}},
      {"a sell over the bid", 2, 9.95, 100, 100, bids, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OrderMatching::against(c.direction, c.limit, c.quantity, c.hand, c.levels), c.fills);
  }
}

class MarketMatchingTest : public OrderEngineTest {
 protected:
  qint64 lot() const { return hand(hk()); }
  double last() { return engine().topOf(hk()).bid; }
  const BookOrder* placed(const OrderReq& request) { return accepted(client, request, kDemo); }
  QList<BookDeal> dealsOf(qint64 orderNo) { return OrderEngineTest::dealsOf(kDemo, orderNo); }
  // The demo customer holds `hands` lots of 00700 and enough money for any case.
  void holdPlenty(qint64 hands) {
    book().customer(kDemo).positions[0].count = hands * lot();
    richen(kDemo);
  }
  void richen(qint64 uid) {
    for (BookUnit& unit : book().customer(uid).units) unit.cash = 1e8;
  }
};

// A new order sweeps the levels the quote socket shows, each up to its
// volume and at its price; what they cannot fill rests.
TEST_F(MarketMatchingTest, ANewOrderFillsAtTheLevelsItCrosses) {
  holdPlenty(40);
  const double mid = last();
  const struct {
    const char* what;
    int direction;
    int limitLevel;  // the level of the other side the limit stands at (-1: a step short of the best)
    qint64 hands;
    QList<qint64> dealtHands;  // per level, from the best
    const char* status;
  } cases[] = {
      {"a buy across three asks", 1, 2, 5, {2, 2, 1}, "7"},
      {"a buy across two asks, the rest open", 1, 1, 6, {2, 2}, "3"},
      {"a buy under the ask", 1, -1, 1, {}, "2"},
      {"a sell down two bids", 2, 1, 3, {2, 1}, "7"},
      {"a sell over the bid", 2, -1, 1, {}, "2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double bestAsk = ticks(hk(), mid, 1);
    const double bestBid = ticks(hk(), mid, -1);
    showBook(hk(), mid, levels(hk(), bestAsk, 1, 2 * lot()), levels(hk(), bestBid, -1, 2 * lot()));
    const double best = c.direction == 1 ? bestAsk : bestBid;
    const int away = c.direction == 1 ? 1 : -1;
    const double limitPrice = c.limitLevel < 0 ? ticks(hk(), best, -away) : ticks(hk(), best, away * c.limitLevel);
    const BookOrder* o = placed(limit(hk(), c.direction, c.hands * lot(), limitPrice));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->status, QLatin1String(c.status));
    const QList<BookDeal> deals = dealsOf(o->orderNo);
    ASSERT_EQ(deals.size(), c.dealtHands.size());
    qint64 dealt = 0;
    for (int i = 0; i < deals.size(); ++i) {
      EXPECT_DOUBLE_EQ(deals[i].price, ticks(hk(), best, away * i)) << "level " << i;
      EXPECT_EQ(deals[i].quantity, c.dealtHands[i] * lot());
      EXPECT_DOUBLE_EQ(deals[i].fee, TradeBook::feeOf(deals[i].price * double(deals[i].quantity)));
      dealt += deals[i].quantity;
    }
    EXPECT_EQ(o->dealt, dealt);
  }
}

// The pushes of a partial fill at two levels, in order: the order booked,
// then each deal's order, position and asset.
TEST_F(MarketMatchingTest, EachFillReachesTheTradeConnectionsInOrder) {
  holdPlenty(0);
  const double mid = last();
  showBook(hk(), mid, levels(hk(), ticks(hk(), mid, 1), 1, lot()), levels(hk(), ticks(hk(), mid, -1), -1, lot()));
  const int before = int(client.frames().size());
  const BookOrder* o = placed(limit(hk(), 1, 3 * lot(), ticks(hk(), mid, 2)));
  ASSERT_NE(o, nullptr);
  client.await(before + 9);
  EXPECT_EQ(client.types(before), (QList<quint8>{ST_OP_ORDER, ST_MSG_ORDER, ST_MSG_ASSET, ST_MSG_ORDER, ST_MSG_POSITION,
                                                 ST_MSG_ASSET, ST_MSG_ORDER, ST_MSG_POSITION, ST_MSG_ASSET}));
  QList<std::pair<int, int>> statuses;  // (status, dealt) of each order push
  for (const TradeFrame& f : client.frames().mid(before)) {
    OrderInfo info;
    if (f.type == ST_MSG_ORDER && info.ParseFromString(f.body.toStdString()))
      statuses.append({info.orderstatus(), info.dealamount()});
  }
  EXPECT_EQ(statuses, (QList<std::pair<int, int>>{{2, 0}, {3, int(lot())}, {3, int(2 * lot())}}));
}

// An open order fills when a later quote reaches its limit, at the level's
// price and up to what it shows, each quote afresh; its hold goes with each
// fill, the cash pays only the fees, and the history lists each deal at its
// price and the clock.
TEST_F(MarketMatchingTest, AnOpenOrderFillsAsTheMarketMovesAcrossIt) {
  richen(kDemo);
  const double mid = last();
  const double limitPrice = ticks(hk(), mid, -3);
  const double cashBefore = unitFigures("HKD").realcash;
  const BookOrder* o = placed(limit(hk(), 1, 5 * lot(), limitPrice));
  ASSERT_NE(o, nullptr);
  const qint64 orderNo = o->orderNo;
  const double hold = o->held;
  ASSERT_GT(hold, 0);

  const struct {
    const char* what;
    double bestAsk;
    qint64 shownHands;
    qint64 dealtHands;  // in all, after the quote
    const char* status;
  } moves[] = {
      {"the market above the limit", ticks(hk(), limitPrice, 1), 5, 0, "2"},
      {"the best ask reaches the limit", limitPrice, 2, 2, "3"},
      {"the same level shown again", limitPrice, 2, 4, "3"},
      {"the market under the limit", ticks(hk(), limitPrice, -2), 1, 5, "7"},
  };
  const qint64 start = BrokerClock::of(broker()).nowMs();
  int minute = 0;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    BrokerClock::of(broker()).setFixed(start + 60000 * ++minute);
    showBook(hk(), ticks(hk(), m.bestAsk, -1), levels(hk(), m.bestAsk, 1, m.shownHands * lot()),
             levels(hk(), ticks(hk(), m.bestAsk, -2), -1, m.shownHands * lot()));
    o = book().order(kDemo, orderNo);
    EXPECT_EQ(o->dealt, m.dealtHands * lot());
    EXPECT_EQ(o->status, QLatin1String(m.status));
    EXPECT_NEAR(o->held, hold * double(5 - m.dealtHands) / 5, 1e-6) << "the hold of what is left";
    EXPECT_NEAR(unitFigures("HKD").wtbzj, o->held, 1e-6);
  }
  const QList<BookDeal> deals = dealsOf(orderNo);
  ASSERT_EQ(deals.size(), 3);
  EXPECT_DOUBLE_EQ(deals[2].price, ticks(hk(), limitPrice, -2)) << "the level's price, under the limit";
  double fees = 0;
  for (const BookDeal& d : deals) fees += d.fee;
  EXPECT_NEAR(unitFigures("HKD").realcash, cashBefore - fees, 1e-6);

  const QJsonArray history = TradeBookJson::deals(book().customer(kDemo), {});
  ASSERT_FALSE(history.isEmpty());
  const QJsonObject newest = history[0].toObject();
  EXPECT_EQ(newest["dealNo"].toInteger(), deals[2].dealNo);
  EXPECT_DOUBLE_EQ(newest["tradePrice"].toDouble(), deals[2].price);
  EXPECT_EQ(newest["tradeTime"].toString(),
            QDateTime::fromMSecsSinceEpoch(start + 4 * 60000).toString("yyyy-MM-dd HH:mm:ss"));
}

// A cancel after a partial fill takes the rest: part filled and cancelled,
// its hold given back.
TEST_F(MarketMatchingTest, ACancelTakesWhatIsLeftOfAPartlyFilledOrder) {
  richen(kDemo);
  const double mid = last();
  const double ask = ticks(hk(), mid, 1);
  QList<Level> asks = levels(hk(), ask, 1, 4 * lot());
  asks[0].quantity = lot();
  showBook(hk(), mid, asks, levels(hk(), ticks(hk(), mid, -1), -1, lot()));
  const double walletBefore = walletAvailable();
  const BookOrder* o = placed(limit(hk(), 1, 4 * lot(), ask));
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->dealt, lot());
  const qint64 orderNo = o->orderNo;
  const int before = int(client.frames().size());
  ASSERT_EQ(cancel(cancelOf(orderNo))->errorcode(), 0);
  o = book().order(kDemo, orderNo);
  EXPECT_EQ(o->status, QStringLiteral("9"));
  EXPECT_EQ(o->dealt, lot());
  EXPECT_DOUBLE_EQ(o->held, 0);
  // What is left is the filled lot: its margin at the last price, what it
  // lost against that price, and its fee.
  const BookDeal deal = dealsOf(orderNo).value(0);
  const double margin = mid * double(lot()) * TradingRules::marginRateOf(hk());
  EXPECT_NEAR(walletAvailable(), walletBefore - margin - (ask - mid) * double(lot()) - deal.fee, 1e-6);
  client.await(before + 4);
  OrderInfo pushed;
  ASSERT_TRUE(pushed.ParseFromString(client.frames()[before + 2].body.toStdString()));
  EXPECT_EQ(pushed.orderstatus(), 9);
  EXPECT_EQ(pushed.canceledamount(), 3 * lot());
  EXPECT_EQ(pushed.dealamount(), lot());
  EXPECT_NE(cancel(cancelOf(orderNo))->errorcode(), 0) << "nothing left to cancel";
}

// Outside the market's sessions a quote fills nothing; the next one in a
// session does.
TEST_F(MarketMatchingTest, OpenOrdersMeetTheMarketOnlyWhileItTrades) {
  TradingRules::of(broker()).alwaysOpen = false;
  const double mid = last();
  const BookOrder* o = placed(limit(hk(), 1, lot(), ticks(hk(), mid, -2)));
  ASSERT_NE(o, nullptr);
  const qint64 orderNo = o->orderNo;
  const auto crossAt = [&](QTime time) {
    BrokerClock::of(broker()).setFixed(QDateTime(QDate(2026, 12, 15), time).toMSecsSinceEpoch());
    showBook(hk(), ticks(hk(), mid, -4), levels(hk(), ticks(hk(), mid, -3), 1, 4 * lot()),
             levels(hk(), ticks(hk(), mid, -5), -1, 4 * lot()));
    return book().order(kDemo, orderNo)->dealt;
  };
  EXPECT_EQ(crossAt(QTime(12, 30)), 0) << "the lunch break";
  EXPECT_EQ(crossAt(QTime(16, 30)), 0) << "after the close";
  EXPECT_EQ(crossAt(QTime(13, 5)), lot());
}

// The older order takes a level first; the next quote shows the volume
// afresh for the rest.
TEST_F(MarketMatchingTest, TheOlderOrderMeetsAShownLevelFirst) {
  TradeTestClient trader;
  ASSERT_TRUE(trader.connectTo(ports().trade));
  ASSERT_EQ(trader.login(DemoUsers::kTraderId, "t47"), std::optional<quint8>(0));
  richen(kDemo);
  richen(DemoUsers::kTraderId);
  const double mid = last();
  const double limitPrice = ticks(hk(), mid, -2);
  const BookOrder* mine = placed(limit(hk(), 1, 2 * lot(), limitPrice));
  ASSERT_NE(mine, nullptr);
  const std::optional<OrderResp> theirs =
      place(trader, limit(hk(), 1, 2 * lot(), limitPrice, DemoUsers::kTraderId * 100 + 1, DemoUsers::kTraderId));
  ASSERT_TRUE(theirs && theirs->errorcode() == 0);
  const auto show = [&] {
    QList<Level> asks = levels(hk(), limitPrice, 1, 10 * lot());
    asks[0].quantity = 3 * lot();
    showBook(hk(), ticks(hk(), limitPrice, -1), asks, levels(hk(), ticks(hk(), limitPrice, -2), -1, lot()));
  };
  show();
  EXPECT_EQ(book().order(kDemo, mine->orderNo)->dealt, 2 * lot());
  EXPECT_EQ(book().order(DemoUsers::kTraderId, theirs->orderid())->dealt, lot());
  show();
  EXPECT_EQ(book().order(DemoUsers::kTraderId, theirs->orderid())->dealt, 2 * lot());
}

// An accepted buy meets every level its limit reaches whoever the
// customer: the margin held at acceptance pays for it, not the cash. Its
// margin and fee leave the available principal; a unit it takes short draws
// from the customer's other units at the wallet's rates, so that the wallet
// is as the client reckoned and no unit falls under zero.
TEST_F(MarketMatchingTest, ABuyWithinTheWalletFillsWholeAndNoUnitFallsShort) {
  const double ask = ticks(hk(), last(), 1);
  showBook(hk(), ask, levels(hk(), ask, 1, 100 * lot()), levels(hk(), ticks(hk(), ask, -1), -1, 100 * lot()));
  // The HKD unit spends what it has on the holding's margin; the others hold the money.
  for (BookUnit& unit : book().customer(kDemo).units)
    unit.cash = unit.currency == "HKD" ? 0 : unit.currency == "CNH" ? 200000 : 20000;
  book().customer(kDemo).units[0].cash = -unitFigures("HKD").fycash;
  ASSERT_NEAR(unitFigures("HKD").fycash, 0, 1e-6);
  // The day opens with the money as set.
  book().customer(kDemo).openDay(BrokerClock::of(broker()).nowMs());
  const double walletBefore = walletAvailable();
  const double marginRate = TradingRules::marginRateOf(hk());
  const qint64 quantity = qint64(walletBefore * 0.9 / marginRate / ask) / lot() * lot();
  ASSERT_GT(quantity, 0);

  const BookOrder* o = placed(limit(hk(), 1, quantity, ask));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->status, QStringLiteral("7"));
  EXPECT_EQ(o->dealt, quantity);
  const double fee = TradeBook::feeOf(ask * double(quantity));
  EXPECT_NEAR(walletAvailable(), walletBefore - ask * double(quantity) * marginRate - fee, 0.01);
  // Each unit's day so far, worked out apart from its cash: its positions'
  // today's P/L as the client works them out from the served records, less
  // the buy's fee on the HKD unit. A cover moved in or out is no part of it.
  QHash<QString, double> positionsToday;
  for (const QJsonValue& p : TradeBookJson::positions(book().customer(kDemo), AssetFigures(broker()))) {
    const UniverseRecord* s = SecurityMaster::instance().byId(p["stockId"].toInteger());
    ASSERT_NE(s, nullptr);
    positionsToday[AssetFigures::unitCurrencyOf(*s)] +=
        p["totalValue"].toDouble() - p["lastprice"].toDouble() * double(p["beginCount"].toInteger()) -
        p["todaybuyvalue"].toDouble();
  }
  double transfersHkd = 0;
  for (const QString currency : {"HKD", "CNH", "USD"}) {
    SCOPED_TRACE(currency.toStdString());
    const AssetFigures::Figures f = unitFigures(currency);
    EXPECT_GE(f.fycash, 0);
    EXPECT_NEAR(f.todayyk, positionsToday.value(currency) - (currency == "HKD" ? fee : 0), 0.005)
        << "a cover is no result";
    transfersHkd += f.totalTransfercash * AssetFigures::walletRate(currency);
  }
  EXPECT_GT(unitFigures("HKD").totalTransfercash, 0) << "the HKD unit drew on the others";
  EXPECT_NEAR(transfersHkd, 0, 1e-6);
}

// Selling again what was bought brings the available principal back less
// both fees and plus what the round trip made, whatever the average cost
// of the rest of the holding; the net deposits never move.
TEST_F(MarketMatchingTest, ARoundTripGivesBackThePrincipalLessItsFeesPlusItsResult) {
  const double buyAt = ticks(hk(), last(), 1);
  const double sellAt = ticks(hk(), buyAt, 3);
  const qint64 quantity = 3 * lot();
  for (const double averageShare : {0.0, 0.6, 1.0, 1.7}) {
    SCOPED_TRACE(averageShare);
    richen(kDemo);
    book().customer(kDemo).positions[0].avgPrice = TickLadder::round(hk(), buyAt * averageShare);
    showBook(hk(), buyAt, levels(hk(), buyAt, 1, 100 * lot()), levels(hk(), ticks(hk(), buyAt, -1), -1, lot()));
    const double walletBefore = walletAvailable();
    const double netBefore = unitFigures("HKD").netIncome;
    const BookOrder* bought = placed(limit(hk(), 1, quantity, buyAt));
    ASSERT_TRUE(bought && bought->status == QStringLiteral("7"));
    // The market turns: bids at the sale's price, the last trade back where it was.
    showBook(hk(), buyAt, levels(hk(), ticks(hk(), sellAt, 1), 1, lot()), levels(hk(), sellAt, -1, 100 * lot()));
    const BookOrder* sold = placed(limit(hk(), 2, quantity, sellAt));
    ASSERT_TRUE(sold && sold->status == QStringLiteral("7"));
    const double fees = dealsOf(bought->orderNo).value(0).fee + dealsOf(sold->orderNo).value(0).fee;
    EXPECT_NEAR(walletAvailable(), walletBefore + double(quantity) * (sellAt - buyAt) - fees, 0.01);
    EXPECT_DOUBLE_EQ(unitFigures("HKD").netIncome, netBefore);
  }
}

// A security no one watches moves with the stream along its price path at
// the broker's clock, and its open orders meet it.
TEST_F(MarketMatchingTest, TheStreamMovesSecuritiesWithOpenOrdersAlongTheirPath) {
  const QDate day(2026, 12, 15);
  const QList<double> path = PricePath::prices(hk(), day);
  const QList<QDateTime> points = MarketCalendar::points(hk().type, day);
  // A minute whose price lies well under the one the order is placed at.
  int from = -1, to = -1;
  for (int i = 0; i < path.size() && from < 0; ++i)
    for (int j = i + 1; j < path.size(); ++j)
      if (path[j] * 1.003 < ticks(hk(), path[i] * 0.997, -8)) {
        from = i;
        to = j;
        break;
      }
  ASSERT_GE(from, 0) << "the day's path never falls far enough";
  BrokerClock::of(broker()).setFixed(points[from].toMSecsSinceEpoch());
  const double limitPrice = ticks(hk(), path[from] * 0.997, -4);
  const BookOrder* o = placed(limit(hk(), 1, lot(), limitPrice));
  ASSERT_NE(o, nullptr);
  ASSERT_EQ(o->dealt, 0);
  QuoteServer& quotes = broker().component<QuoteServer>();
  EXPECT_EQ(quotes.subscribedKeys(), QStringList());
  EXPECT_EQ(MarketMatcher::of(broker()).keysWithOpenOrders(), QStringList{hk().innerCode});
  BrokerClock::of(broker()).setFixed(points[to].toMSecsSinceEpoch());
  quotes.streamStep();
  EXPECT_EQ(book().order(kDemo, o->orderNo)->status, QStringLiteral("7"));
  EXPECT_LE(dealsOf(o->orderNo).value(0).price, limitPrice);
  EXPECT_EQ(MarketMatcher::of(broker()).keysWithOpenOrders(), QStringList());
}
