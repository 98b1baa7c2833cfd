// Customer 47 sells 00700 beyond his holding of 3,000 on his lending line,
// through his own trade connection, and reads what the client reads: the
// served position and HKD unit, worked out the client's way (a position's
// result (p − a) × holdCount, its value p × holdCount, its today's P/L its
// value less lastprice × beginCount less todaybuyvalue). Every expected
// figure is worked out by hand from the deals' prices.
#include "broker/trade/short_position_fixture.h"

namespace {

// A sale beyond the holding closes the holding at its average (its result
// booked once, on the deal that closed it) and opens a short at the prices
// of the deals that opened it, served with its side in its counts.
TEST_F(ShortPositionTest, ASaleCrossingZeroClosesTheLongAndOpensTheShortAtItsDeals) {
  const double cashBefore = hkdUnit()["realcash"].toDouble();
  const Crossing c = sellBeyondTheHolding();
  ASSERT_NE(c.orderNo, 0);
  const QList<BookDeal> deals = dealsOf(c.orderNo);
  ASSERT_EQ(deals.size(), 2);
  EXPECT_DOUBLE_EQ(deals[0].price, c.b1);
  EXPECT_EQ(deals[0].quantity, c.atB1);
  EXPECT_DOUBLE_EQ(deals[0].profit, c.longResult) << "the holding's result against its average";
  EXPECT_DOUBLE_EQ(deals[1].profit, 0) << "opening a short realises nothing";
  EXPECT_NEAR(hkdUnit()["realcash"].toDouble(), cashBefore + c.longResult - feesOf(deals), 1e-6);

  const QJsonObject p = position();
  EXPECT_EQ(p["openType"].toInteger(), 2);
  EXPECT_EQ(p["holdCount"].toInteger(), -beyond());
  EXPECT_EQ(p["availableCount"].toInteger(), -beyond());
  EXPECT_NEAR(p["avgPrice"].toDouble(), c.shortAverage, 1e-9)
      << "the short's own deals, not the long's " << longAverage;
}

// A rise against the short is a loss in its result, its today's P/L and
// the available principal; a fall a gain. The margin is taken on the
// short's absolute value.
TEST_F(ShortPositionTest, AShortsFiguresFallAsThePriceRises) {
  const Crossing c = sellBeyondTheHolding();
  ASSERT_NE(c.orderNo, 0);
  const double fees = feesOf(dealsOf(c.orderNo));
  const double n = -double(beyond());
  const struct {
    const char* what;
    int steps;  // of the price from the short's second bid
  } moves[] = {{"a rise of forty ticks", 40}, {"a fall of forty ticks", -40}, {"back where it opened", 0}};
  QList<double> available;
  for (const auto& m : moves) {
    SCOPED_TRACE(m.what);
    const double price = ticks(hk(), c.b2, m.steps);
    showBook(hk(), price, levels(hk(), ticks(hk(), price, 1), 1, lot), levels(hk(), ticks(hk(), price, -1), -1, lot));
    const QJsonObject p = position();
    ASSERT_DOUBLE_EQ(p["currentPrice"].toDouble(), price);
    const double result = (c.shortAverage - price) * -n;
    const ClientFigures shown = clientFigures(p);
    EXPECT_NEAR(shown.result, result, 1e-6);
    EXPECT_NEAR(p["holdYk"].toDouble(), result, 1e-6);
    EXPECT_NEAR(shown.value, price * n, 1e-6);
    EXPECT_NEAR(p["totalValue"].toDouble(), price * n, 1e-6);
    // The day: the holding sold at b1 against its last close, the short
    // opened at the bids against the price now.
    const double today = (c.b1 - lastClose) * double(kSellerHolding) +
                         (c.b1 - price) * double(c.atB1 - kSellerHolding) + (c.b2 - price) * double(c.atB2);
    EXPECT_NEAR(shown.today, today, 1e-6);

    const QJsonObject hkd = hkdUnit();
    const double current = 1500000 + c.longResult - fees + result;
    EXPECT_NEAR(hkd["currentCash"].toDouble(), current, 1e-6);
    EXPECT_NEAR(hkd["wccash"].toDouble(), price * -n * rate, 1e-6);
    EXPECT_NEAR(hkd["fycash"].toDouble(), current - price * -n * rate, 1e-6);
    EXPECT_NEAR(hkd["todayyk"].toDouble(), today - fees, 1e-6);
    available << hkd["fycash"].toDouble();
  }
  ASSERT_EQ(available.size(), 3);
  EXPECT_LT(available[0], available[2]) << "a rise against the short lowers the available principal";
  EXPECT_GT(available[1], available[2]) << "a fall raises it";
}

// A short sale holds the margin of what it sells beyond the holding, at its
// price, from acceptance until it is filled or cancelled; without the money
// for it the sale is refused.
TEST_F(ShortPositionTest, AShortSaleHoldsItsMarginUntilFilledOrCancelled) {
  const double above = ticks(hk(), mid, 5);
  for (BookUnit& unit : book().customer(kSeller).units) unit.cash = 1000;
  const std::optional<OrderResp> refused = place(trader, order(2, sale(), above));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->errorcode(), 7);
  EXPECT_EQ(QString::fromStdString(refused->errormsg()), QStringLiteral("资金不足"));
  EXPECT_EQ(book().order(kSeller, refused->orderid()), nullptr);
  const BookOrder* holdingOnly = accepted(order(2, kSellerHolding, above));
  ASSERT_NE(holdingOnly, nullptr) << "selling the holding alone needs no money";
  ASSERT_TRUE(book().cancel(kSeller, holdingOnly->orderNo));
  for (BookUnit& unit : book().customer(kSeller).units) unit.cash = unit.netDeposits;

  const double hold = double(beyond()) * above * rate;
  const double availableBefore = hkdUnit()["fycash"].toDouble();
  const BookOrder* cancelled = accepted(order(2, sale(), above));
  ASSERT_NE(cancelled, nullptr);
  EXPECT_EQ(cancelled->dealt, 0);
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), hold, 1e-6) << "only the part beyond the holding";
  EXPECT_NEAR(hkdUnit()["fycash"].toDouble(), availableBefore - hold, 1e-6);
  CancelReq cancelIt = cancelOf(cancelled->orderNo, kSeller);
  trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, cancelIt));
  ASSERT_EQ(trader.awaitReply(cancelIt.msgid()).value().errorcode(), 0);
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), 0, 1e-6);
  EXPECT_NEAR(hkdUnit()["fycash"].toDouble(), availableBefore, 1e-6);

  const BookOrder* filled = accepted(order(2, sale(), above));
  ASSERT_NE(filled, nullptr);
  const qint64 orderNo = filled->orderNo;
  // The bids reach it, first for part of the holding: the hold stays whole.
  const qint64 part = kSellerHolding / lot * lot;
  showBook(hk(), above, levels(hk(), ticks(hk(), above, 1), 1, lot), {{above, part}});
  ASSERT_EQ(book().order(kSeller, orderNo)->dealt, part);
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), hold, 1e-6);
  BrokerClock::of(broker()).setFixed(BrokerClock::of(broker()).nowMs() + 60000);
  showBook(hk(), above, levels(hk(), ticks(hk(), above, 1), 1, lot), {{above, 20 * lot}});
  ASSERT_EQ(book().order(kSeller, orderNo)->status, QStringLiteral("7"));
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), 0, 1e-6) << "filled: the short's own margin takes its place";
  EXPECT_NEAR(hkdUnit()["wccash"].toDouble(), double(beyond()) * above * rate, 1e-6);
}

// A close is an order at the market whatever price it names: it takes the
// levels the quote shows at once, bids for a long and asks for a short,
// and what they cannot take waits for the next quote's levels. The current
// principal moves by the fees and by what the deals made or paid against
// the last price, nothing else.
struct CloseCase {
  const char* name;
  bool ofShort;
  double namedShare;  // of the best level on its side
  friend void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }
};

class ShortPositionCloseTest : public ShortPositionTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ShortPositionCloseTest, ACloseTakesTheShownLevelsWhateverItsPrice) {
  const CloseCase& param = GetParam();
  if (param.ofShort) {
    ASSERT_NE(sellBeyondTheHolding().orderNo, 0);
  }
  const int direction = param.ofShort ? 1 : 2;
  const int away = param.ofShort ? 1 : -1;  // the side's levels from the last price
  const double last = ticks(hk(), mid, 3);
  const QList<OrderMatching::Level> first{{ticks(hk(), last, away), lot}, {ticks(hk(), last, 2 * away), lot}};
  const QList<OrderMatching::Level> other = levels(hk(), ticks(hk(), last, -away * 3), -away, 10 * lot);
  showBook(hk(), last, param.ofShort ? first : other, param.ofShort ? other : first);
  const double currentBefore = hkdUnit()["currentCash"].toDouble();
  const double named = param.namedShare > 0 ? TickLadder::round(hk(), first[0].price * param.namedShare)
                                            : TickLadder::round(hk(), last * 0.99);

  // Three lots of the holding, or the whole short (4.5 lots).
  const qint64 closed = param.ofShort ? beyond() : 3 * lot;
  const BookOrder* close = accepted(order(direction, closed, named, 9));
  ASSERT_NE(close, nullptr);
  const qint64 orderNo = close->orderNo;
  EXPECT_EQ(close->status, QStringLiteral("3")) << "two levels of one lot each, the rest waits";
  EXPECT_EQ(close->dealt, 2 * lot);
  // The next quote shows more a step further, at the same last price.
  const QList<OrderMatching::Level> next{{ticks(hk(), last, 3 * away), 5 * lot}};
  BrokerClock::of(broker()).setFixed(BrokerClock::of(broker()).nowMs() + 60000);
  showBook(hk(), last, param.ofShort ? next : other, param.ofShort ? other : next);
  EXPECT_EQ(book().order(kSeller, orderNo)->status, QStringLiteral("7"));

  const QList<BookDeal> deals = dealsOf(orderNo);
  ASSERT_EQ(deals.size(), 3);
  const double prices[] = {first[0].price, first[1].price, next[0].price};
  const qint64 quantities[] = {lot, lot, closed - 2 * lot};
  double againstLast = 0;
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(deals[i].price, prices[i]) << "deal " << i << ", the order named " << named;
    EXPECT_EQ(deals[i].quantity, quantities[i]);
    againstLast += (deals[i].price - last) * double(quantities[i]) * (param.ofShort ? -1 : 1);
  }
  EXPECT_NEAR(hkdUnit()["currentCash"].toDouble(), currentBefore + againstLast - feesOf(deals), 1e-6);
  const QJsonObject left = position();
  if (param.ofShort) {
    EXPECT_TRUE(left.isEmpty()) << "bought back whole";
  } else {
    EXPECT_EQ(left["holdCount"].toInteger(), kSellerHolding - closed);
  }
}

INSTANTIATE_TEST_SUITE_P(Closes, ShortPositionCloseTest,
                         ::testing::Values(CloseCase{"LongAtTheClientsPrice", false, 0},
                                           CloseCase{"LongAtAHundredTimesTheBid", false, 100},
                                           CloseCase{"ShortAtTheClientsPrice", true, 0},
                                           CloseCase{"ShortAtAHundredthOfTheAsk", true, 0.01}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
