// Orders meet only the levels the latest quote of a security shows, side by
// side, as the client's order book draws them: an empty side shows none, a
// side with fewer levels those, a side with more its first five. Customer 47
// (3,000 of 00700 held, a lending line of 2,000) orders through his own
// trade connection; after a full book, a later quote shows the order's side
// thinly or not at all, and a third one shows it again.
#include "broker/trade/order_engine_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kCustomer = DemoUsers::kTraderId;
constexpr qint64 kCustomerHkd = kCustomer * 100 + 1;
constexpr qint64 kHolding = 3000;  // 47's long holding of 00700

struct ShownCase {
  const char* name;
  bool ofShort;    // 47 first sells beyond his holding, then orders against the short
  int direction;   // 1 buy, 2 sell
  bool closes;     // a close (order type 9) rather than a limit order
  qint64 lots;     // what it orders; 0 for the whole short
  int laterShown;  // levels of its side in the later quote, a lot each
  bool otherSide;  // whether the later quote shows the other side
  friend void PrintTo(const ShownCase& c, std::ostream* out) { *out << c.name; }
};

class ShownBookTest : public OrderEngineTest {
 protected:
  void SetUp() override {
    OrderEngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(customer.connectTo(ports().trade));
    ASSERT_EQ(customer.login(kCustomer, "t47"), std::optional<quint8>(0));
    ASSERT_EQ(book().position(kCustomer, hk().id)->count, kHolding);
    lot = hand(hk());
    mid = engine().topOf(hk()).bid;
  }

  OrderReq order(int direction, qint64 quantity, double price, bool closes) {
    OrderReq o = limit(hk(), direction, quantity, price, kCustomerHkd, kCustomer);
    o.set_ordertype(closes ? 9 : 5);
    return o;
  }
  // The side an order of `direction` takes, from a step off `mid` outwards.
  double level(int direction, int index) const { return ticks(hk(), mid, direction == 1 ? 1 + index : -1 - index); }
  QList<OrderMatching::Level> side(int direction, int count, qint64 quantity) const {
    QList<OrderMatching::Level> out;
    for (int i = 0; i < count; ++i) out << OrderMatching::Level{level(direction, i), quantity};
    return out;
  }
  // A quote at `mid` showing `taken` on the side an order of `direction`
  // takes and five deep levels on the other (none unless `otherSide`).
  void show(int direction, const QList<OrderMatching::Level>& taken, bool otherSide = true) {
    const QList<OrderMatching::Level> other =
        otherSide ? side(3 - direction, 5, 10 * lot) : QList<OrderMatching::Level>{};
    showBook(hk(), mid, direction == 1 ? taken : other, direction == 1 ? other : taken);
  }
  // 47 sells 4,800 at the bid: his holding, and 1,800 short.
  qint64 openShort() {
    show(2, side(2, 1, 20 * lot));
    const std::optional<OrderResp> sold = place(customer, order(2, 12 * lot, level(2, 0), false));
    EXPECT_TRUE(sold && sold->errorcode() == 0);
    const BookPosition* held = book().position(kCustomer, hk().id);
    EXPECT_TRUE(held && held->openType == 2);
    return held ? held->count : 0;
  }

  TradeTestClient customer;
  qint64 lot = 0;
  double mid = 0;
};

class ShownBookCaseTest : public ShownBookTest, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownBookCaseTest, AnOrderMeetsOnlyTheLevelsTheLatestQuoteShows) {
  const ShownCase& c = GetParam();
  const qint64 quantity = c.ofShort ? openShort() : c.lots * lot;
  ASSERT_GT(quantity, 0);
  const qint64 countBefore = book().position(kCustomer, hk().id)->signedCount();

  // A full book a lot deep, then the quote the order meets.
  show(c.direction, side(c.direction, 5, lot));
  show(c.direction, side(c.direction, c.laterShown, lot), c.otherSide);
  // A limit that reaches every level either quote shows; a close names the client's 99 % of the last.
  const double named = c.closes ? TickLadder::round(hk(), mid * 0.99) : level(c.direction, 6);
  const std::optional<OrderResp> reply = place(customer, order(c.direction, quantity, named, c.closes));
  ASSERT_TRUE(reply.has_value());
  ASSERT_EQ(reply->errorcode(), 0) << reply->errormsg();
  const qint64 orderNo = reply->orderid();

  const qint64 shownLots = std::min(c.laterShown, 5);
  const BookOrder* o = book().order(kCustomer, orderNo);
  EXPECT_EQ(o->dealt, shownLots * lot) << "the later quote's levels only, not the full book's before it";
  EXPECT_EQ(o->status.toStdString(), shownLots > 0 ? "3" : "2");

  // A quote that shows the side again, a level further out: the rest fills there.
  const double further = level(c.direction, 2);
  BrokerClock::of(broker()).setFixed(BrokerClock::of(broker()).nowMs() + 60000);
  show(c.direction, {{further, 20 * lot}});
  EXPECT_EQ(book().order(kCustomer, orderNo)->status.toStdString(), "7");
  const QList<BookDeal> deals = dealsOf(kCustomer, orderNo);
  ASSERT_EQ(deals.size(), shownLots + 1);
  for (int i = 0; i < shownLots; ++i) {
    EXPECT_DOUBLE_EQ(deals[i].price, level(c.direction, i)) << "deal " << i;
    EXPECT_EQ(deals[i].quantity, lot);
  }
  EXPECT_DOUBLE_EQ(deals.last().price, further);
  EXPECT_EQ(deals.last().quantity, quantity - shownLots * lot);
  const BookPosition* after = book().position(kCustomer, hk().id);
  EXPECT_EQ(after ? after->signedCount() : 0, countBefore + (c.direction == 1 ? quantity : -quantity));
}

INSTANTIATE_TEST_SUITE_P(
    Quotes, ShownBookCaseTest,
    ::testing::Values(ShownCase{"AShortsCloseWithNoAskShown", true, 1, true, 0, 0, true},
                      ShownCase{"ALongsCloseWithNoBidShown", false, 2, true, 3, 0, true},
                      ShownCase{"ALimitBuyReachingTheOldAsksWithNoAskShown", false, 1, false, 3, 0, true},
                      ShownCase{"ALimitSaleReachingTheOldBidsWithNoBidShown", false, 2, false, 3, 0, true},
                      ShownCase{"ALimitBuyWithNeitherSideShown", false, 1, false, 3, 0, false},
                      ShownCase{"AShortsCloseAgainstTwoAsksAndNoBid", true, 1, true, 0, 2, false},
                      ShownCase{"ALongsCloseAgainstTwoBidsAndNoAsk", false, 2, true, 4, 2, false},
                      ShownCase{"ALimitBuyAgainstSevenAsksTakesTheFiveShown", false, 1, false, 8, 7, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A quote without a last price never reaches the client's screen: the book
// stays the one before it.
TEST_F(ShownBookTest, AQuoteTheClientDropsLeavesTheBookBeforeIt) {
  show(1, side(1, 5, lot));
  // Asks further out, over the limit below.
  HqMsg::YsHqInfo dropped = broker().component<QuoteServer>().quoteAt(hk().innerCode, level(1, 3));
  dropped.set_qlastprice(0);
  broker().component<QuoteServer>().pushQuote(dropped);
  const std::optional<OrderResp> reply = place(customer, order(1, 2 * lot, level(1, 1), false));
  ASSERT_TRUE(reply && reply->errorcode() == 0);
  const QList<BookDeal> deals = dealsOf(kCustomer, reply->orderid());
  ASSERT_EQ(deals.size(), 2);
  EXPECT_DOUBLE_EQ(deals[0].price, level(1, 0));
  EXPECT_DOUBLE_EQ(deals[1].price, level(1, 1));
}

// A close takes no more than its position still holds: when an older sale
// has sold part of the holding first, the close is cut, and what it did not
// take of a level is there for the next order meeting the same quote.
TEST_F(ShownBookTest, ACloseCutAtItsPositionLeavesTheRestOfTheLevelToTheNext) {
  // The lunch break: the close of the whole holding is taken and waits.
  TradingRules::of(broker()).alwaysOpen = false;
  TradingRules::of(broker()).overrideOf(hk().id).fields.insert(QStringLiteral("isTradeTime"), 1);
  BrokerClock& clock = BrokerClock::of(broker());
  clock.setFixed(QDateTime(QDate(2026, 12, 15), QTime(12, 30)).toMSecsSinceEpoch());
  show(2, side(2, 1, 20 * lot));
  const std::optional<OrderResp> close = place(customer, order(2, kHolding, TickLadder::round(hk(), mid * 0.99), true));
  ASSERT_TRUE(close && close->errorcode() == 0);
  ASSERT_EQ(book().order(kCustomer, close->orderid())->dealt, 0);

  // The afternoon, before the next quote: a sale on the line meets the bids
  // first and sells two lots of the holding the close counted on.
  clock.setFixed(QDateTime(QDate(2026, 12, 15), QTime(13, 5)).toMSecsSinceEpoch());
  const std::optional<OrderResp> sale = place(customer, order(2, 2 * lot, level(2, 0), false));
  ASSERT_TRUE(sale && sale->errorcode() == 0) << (sale ? sale->errormsg() : std::string());
  ASSERT_EQ(book().position(kCustomer, hk().id)->signedCount(), kHolding - 2 * lot);

  // One level of seven lots: the close takes the rest of the holding, and
  // the lot and a half it leaves of the level goes to the next seller.
  show(2, side(2, 1, 7 * lot));
  EXPECT_EQ(book().order(kCustomer, close->orderid())->dealt, kHolding - 2 * lot);
  EXPECT_EQ(book().position(kCustomer, hk().id), nullptr) << "closed, never short";
  const std::optional<OrderResp> other = place(client, limit(hk(), 2, lot, level(2, 0)));
  ASSERT_TRUE(other && other->errorcode() == 0) << (other ? other->errormsg() : std::string());
  EXPECT_EQ(book().order(kDemo, other->orderid())->dealt, lot) << "the level's rest, after what the close took";
}

}  // namespace
