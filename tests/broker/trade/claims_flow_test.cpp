// What 47's open orders of 00700 already claim, read from every check and
// served figure through his own trade connection and the records the client
// reads: a close is refused beyond what the position and his other open
// orders leave (never taking the position across zero), his lending line
// lends what his short and his open sales beyond the holding leave of it,
// and his short sales hold the margin of the shares they may still sell
// beyond the holding, at their own prices, dearest first. Each case runs for
// a long and a short with another order of the security open.
#include "broker/trade/short_position_fixture.h"

#include "universe/security_master.h"

namespace {

class ClaimsFlowTest : public ShortPositionTest {
 protected:
  // A quote at `last` with five levels a side a step apart, `lots` each.
  void showDeep(double last, qint64 lots = 20) {
    showBook(hk(), last, levels(hk(), ticks(hk(), last, 1), 1, lots * lot),
             levels(hk(), ticks(hk(), last, -1), -1, lots * lot));
  }
  // 47 sells his holding and `quantity` more at the bid: short `quantity`,
  // opened at shortAverage.
  void goShort(qint64 quantity) {
    showDeep(mid);
    shortAverage = ticks(hk(), mid, -1);
    for (const qint64 sold : {kSellerHolding, quantity}) {
      const BookOrder* o = accepted(order(2, sold, shortAverage));
      ASSERT_NE(o, nullptr);
      ASSERT_EQ(o->status, QStringLiteral("7"));
    }
    ASSERT_EQ(position()["holdCount"].toInteger(), -quantity);
  }
  // The market shows one lot at `price` on the side an order of `direction`
  // takes, and the demo customer takes it: an order of 47 on that side waits.
  void anotherCustomerTakes(int direction, double price) {
    const double other = ticks(hk(), price, direction == 1 ? -2 : 2);
    const QList<OrderMatching::Level> taken{{price, lot}};
    const QList<OrderMatching::Level> deep = levels(hk(), other, direction == 1 ? -1 : 1, 20 * lot);
    showBook(hk(), ticks(hk(), price, direction == 1 ? -1 : 1), direction == 1 ? taken : deep,
             direction == 1 ? deep : taken);
    const BookOrder* theirs = OrderEngineTest::accepted(client, limit(hk(), direction, lot, price), kDemo);
    ASSERT_NE(theirs, nullptr);
    ASSERT_EQ(theirs->dealt, lot) << "the demo customer took the lot";
  }
  std::optional<OrderResp> send(const OrderReq& request) { return place(trader, request); }
  // The served count a close of 47 may take: |availableCount|.
  qint64 servedClosable() { return std::abs(position()["availableCount"].toInteger()); }
  // A clock a minute on, so that the next quote is the market's next move.
  void minuteLater() { BrokerClock::of(broker()).setFixed(BrokerClock::of(broker()).nowMs() + 60000); }
  static double sumOf(const QList<BookDeal>& deals, double (*part)(const BookDeal&)) {
    double sum = 0;
    for (const BookDeal& d : deals) sum += part(d);
    return sum;
  }
  // The margin 47's HKD unit holds for `shares` sold or bought at `price`.
  double marginAt(qint64 shares, double price) const { return double(shares) * price * rate; }

  double shortAverage = 0;
};

struct SecondClose {
  const char* name;
  bool ofShort;
  qint64 firstLots;  // the first close; 0: all the served availableCount offers
  friend void PrintTo(const SecondClose& c, std::ostream* out) { *out << c.name; }
};

class ClaimsSecondCloseTest : public ClaimsFlowTest, public ::testing::WithParamInterface<SecondClose> {};

// A close waits for the market; a second close of the whole position (what
// the client's 全部平仓 sends from a list read before the first) is refused
// "可平数量不足", the served availableCount says what is left, and when the
// market comes both fill: the position is closed as far as the closes went
// and never crosses zero. The cash moves by the deals' results and fees.
TEST_P(ClaimsSecondCloseTest, ASecondCloseWhileTheFirstWaitsTakesOnlyWhatIsLeft) {
  const SecondClose& c = GetParam();
  const qint64 held = c.ofShort ? 3 * lot : kSellerHolding;  // the short of 1,200 as in the case reported
  if (c.ofShort) {
    goShort(held);
    ASSERT_FALSE(HasFatalFailure());
  }
  const int direction = c.ofShort ? 1 : 2;
  const int sign = c.ofShort ? -1 : 1;
  // Another order of the security, far from the market: it claims a lot.
  showDeep(mid);
  const double far = ticks(hk(), mid, c.ofShort ? -10 : 10);
  const BookOrder* other = accepted(order(direction, lot, far));
  ASSERT_NE(other, nullptr);
  const qint64 otherNo = other->orderNo;
  EXPECT_EQ(position()["availableCount"].toInteger(), sign * (held - lot)) << "the other order's lot is claimed";

  const double facing = ticks(hk(), mid, c.ofShort ? 1 : -1);
  anotherCustomerTakes(direction, facing);
  ASSERT_FALSE(HasFatalFailure());
  const double cashBefore = hkdUnit()["realcash"].toDouble();
  const qint64 wholeBefore = servedClosable();
  const double named = TickLadder::round(hk(), mid * 0.99);
  const qint64 first = c.firstLots > 0 ? c.firstLots * lot : wholeBefore;
  const BookOrder* waiting = accepted(order(direction, first, named, 9));
  ASSERT_NE(waiting, nullptr);
  EXPECT_EQ(waiting->dealt, 0) << "the facing side shows nothing left";
  EXPECT_EQ(servedClosable(), wholeBefore - first);

  const std::optional<OrderResp> again = send(order(direction, wholeBefore, named, 9));
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->errorcode(), 110);
  EXPECT_EQ(QString::fromStdString(again->errormsg()), QStringLiteral("可平数量不足"));
  EXPECT_EQ(book().order(kSeller, again->orderid()), nullptr);
  qint64 closing = first;
  if (wholeBefore > first) {
    ASSERT_NE(accepted(order(direction, wholeBefore - first, named, 9)), nullptr) << "what is left may be closed";
    closing = wholeBefore;
  }
  EXPECT_EQ(servedClosable(), 0);

  minuteLater();
  showDeep(mid);
  const QJsonObject after = position();
  EXPECT_EQ(after["holdCount"].toInteger(), sign * (held - closing)) << "the other order's lot is left";
  EXPECT_EQ(after["availableCount"].toInteger(), 0) << "the other order claims it";
  QList<BookDeal> deals;
  for (const BookDeal& d : book().customer(kSeller).deals)
    if (d.orderNo > otherNo) deals << d;
  qint64 filled = 0;
  double results = 0;
  const double average = c.ofShort ? shortAverage : longAverage;
  for (const BookDeal& d : deals) {
    filled += d.quantity;
    results += roundedToCents((d.price - average) * double(d.quantity) * sign);
  }
  EXPECT_EQ(filled, closing);
  EXPECT_NEAR(hkdUnit()["realcash"].toDouble(),
              cashBefore + results - sumOf(deals, [](const BookDeal& d) { return d.fee; }), 1e-6);
  // Closes hold nothing; the other order holds what a buy holds, a sale within the holding nothing.
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), c.ofShort ? marginAt(lot, far) : 0, 1e-6);

  CancelReq cancelIt = cancelOf(otherNo, kSeller);
  trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, cancelIt));
  ASSERT_EQ(trader.awaitReply(cancelIt.msgid()).value().errorcode(), 0);
  EXPECT_EQ(position()["availableCount"].toInteger(), sign * (held - closing)) << "given back by the cancel";
}

INSTANTIATE_TEST_SUITE_P(Closes, ClaimsSecondCloseTest,
                         ::testing::Values(SecondClose{"LongWhole", false, 0}, SecondClose{"LongALotFirst", false, 1},
                                           SecondClose{"ShortWhole", true, 0}, SecondClose{"ShortALotFirst", true, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a filled short of 1,200 the line lends 800 more, served as the
// rules' kynum and the pool list's available credit; a sale beyond it is
// refused "可卖数量不足", and an algorithmic slice too; an open sale beyond
// the holding takes its part, a cancel gives it back, and so does a cover
// as it fills. For the long, an open sale of 1,000 beyond the holding takes
// as much of the line.
TEST_F(ClaimsFlowTest, TheLineLendsWhatTheShortAndTheOpenSalesLeave) {
  const double far = ticks(hk(), mid, 10);
  for (const bool ofShort : {false, true}) {
    SCOPED_TRACE(ofShort ? "short 1,200" : "long 3,000, selling 1,000 beyond it");
    if (ofShort) {
      goShort(3 * lot);
      ASSERT_FALSE(HasFatalFailure());
    }
    const qint64 rest = ofShort ? TradeSeed::kTraderLending - 3 * lot : TradeSeed::kTraderLending - 1000;
    qint64 beyondHolding = 0;
    if (!ofShort) {
      const BookOrder* open = accepted(order(2, kSellerHolding + 1000, far));
      ASSERT_NE(open, nullptr);
      beyondHolding = open->orderNo;
    }
    EXPECT_EQ(kynum(), rest);
    EXPECT_EQ(lineAvailable(), rest);
    const std::optional<OrderResp> over = send(order(2, (rest / lot + 1) * lot, far));
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->errorcode(), 109);
    EXPECT_EQ(QString::fromStdString(over->errormsg()), QStringLiteral("可卖数量不足"));

    const BookOrder* within = accepted(order(2, rest / lot * lot, far));
    ASSERT_NE(within, nullptr);
    const qint64 withinNo = within->orderNo;
    EXPECT_EQ(kynum(), rest % lot);
    EXPECT_FALSE(engine().placeForAlgo(kSeller, 600999, hk(), 2, lot, far)) << "a slice meets the same line";
    CancelReq cancelIt = cancelOf(withinNo, kSeller);
    trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, cancelIt));
    ASSERT_EQ(trader.awaitReply(cancelIt.msgid()).value().errorcode(), 0);
    EXPECT_EQ(kynum(), rest);
    if (beyondHolding != 0) {
      CancelReq cancelOpen = cancelOf(beyondHolding, kSeller);
      trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, cancelOpen));
      ASSERT_EQ(trader.awaitReply(cancelOpen.msgid()).value().errorcode(), 0);
      EXPECT_EQ(kynum(), TradeSeed::kTraderLending);
    } else {
      // A cover of a lot gives its shares back as it fills.
      showDeep(mid);
      const BookOrder* cover = accepted(order(1, lot, ticks(hk(), mid, 1)));
      ASSERT_NE(cover, nullptr);
      ASSERT_EQ(cover->status, QStringLiteral("7"));
      EXPECT_EQ(kynum(), rest + lot);
      EXPECT_EQ(lineAvailable(), rest + lot);
    }
  }
}

struct HoldCase {
  const char* name;
  bool ofShort;
  friend void PrintTo(const HoldCase& c, std::ostream* out) { *out << c.name; }
};

class ClaimsHoldTest : public ClaimsFlowTest, public ::testing::WithParamInterface<HoldCase> {};

// Sale A rests at a high price, sale B at a lower one; the short part of the
// two (the long holding less both) is held at A's price, the dearer, however
// they fill. The bids reach B first: what A may still sell short stays held,
// and the available principal is not overstated by it. An open buy keeps
// its own hold throughout. Then A fills and the short's own margin takes the
// hold's place.
TEST_P(ClaimsHoldTest, ASaleFillingFirstLeavesTheOthersShortPartHeld) {
  const HoldCase& c = GetParam();
  const qint64 held = c.ofShort ? lot : kSellerHolding;
  if (c.ofShort) {
    goShort(lot);
    ASSERT_FALSE(HasFatalFailure());
  }
  showDeep(mid);
  const double low = ticks(hk(), mid, -12);
  const BookOrder* buy = accepted(order(1, lot, low));
  ASSERT_NE(buy, nullptr);
  const double buyHold = marginAt(lot, low);
  const double priceA = ticks(hk(), mid, 8);
  const double priceB = ticks(hk(), mid, 4);
  // Within the line: the short's A and B sell 1,600 short on top of its 400.
  const qint64 saleA = c.ofShort ? 2 * lot : kSellerHolding;
  const qint64 saleB = c.ofShort ? 2 * lot : 4 * lot;
  const BookOrder* a = accepted(order(2, saleA, priceA));
  ASSERT_NE(a, nullptr);
  const qint64 orderA = a->orderNo;
  // The long holding covers A: nothing of it is sold short yet.
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), buyHold + (c.ofShort ? marginAt(saleA, priceA) : 0), 1e-6);
  ASSERT_NE(accepted(order(2, saleB, priceB)), nullptr);
  // Short: A and B sell short whole. Long: 1,600 beyond the holding, at A's price.
  const double bothOpen = c.ofShort ? marginAt(saleA, priceA) + marginAt(saleB, priceB) : marginAt(saleB, priceA);
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), buyHold + bothOpen, 1e-6);

  minuteLater();
  showBook(hk(), priceB, levels(hk(), ticks(hk(), priceA, 1), 1, 20 * lot), levels(hk(), priceB, -1, 20 * lot));
  const QJsonObject afterB = position();
  EXPECT_EQ(afterB["holdCount"].toInteger(), c.ofShort ? -(held + saleB) : held - saleB) << "B filled";
  const double aStillHolds = marginAt(c.ofShort ? saleA : saleB, priceA);
  QJsonObject hkd = hkdUnit();
  EXPECT_NEAR(hkd["wtbzj"].toDouble(), buyHold + aStillHolds, 1e-6);
  const double positionMargin = std::abs(afterB["totalValue"].toDouble()) * rate;
  EXPECT_NEAR(hkd["fycash"].toDouble(), hkd["currentCash"].toDouble() - positionMargin - buyHold - aStillHolds, 1e-6)
      << "the available principal keeps A's short part back";

  minuteLater();
  showBook(hk(), priceA, levels(hk(), ticks(hk(), priceA, 1), 1, 20 * lot), levels(hk(), priceA, -1, 20 * lot));
  ASSERT_EQ(book().order(kSeller, orderA)->status, QStringLiteral("7"));
  const QJsonObject afterA = position();
  EXPECT_EQ(afterA["holdCount"].toInteger(), c.ofShort ? -(held + saleB + saleA) : held - saleB - saleA);
  hkd = hkdUnit();
  EXPECT_NEAR(hkd["wtbzj"].toDouble(), buyHold, 1e-6) << "nothing left to sell short";
  EXPECT_NEAR(hkd["wccash"].toDouble(), std::abs(afterA["totalValue"].toDouble()) * rate + buyHold, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Holds, ClaimsHoldTest, ::testing::Values(HoldCase{"Long", false}, HoldCase{"Short", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sale pays for what it adds to the security's hold: B adds 1,600 shares
// short at A's price, so money that pays them at B's own price but not at
// A's is refused "资金不足"; with the holding offered at B's price instead
// of A's, the same money pays for B.
TEST_F(ClaimsFlowTest, ASalePaysForWhatItAddsToTheHold) {
  showDeep(mid);
  const double priceA = ticks(hk(), mid, 8);
  const double priceB = ticks(hk(), mid, 4);
  const qint64 saleB = 4 * lot;
  // The wallet pays B's shares at B's price and not at A's.
  const double wanted = marginAt(saleB, (priceA + priceB) / 2);
  book().customer(kSeller).units[0].cash += wanted - walletAvailable(kSeller);
  ASSERT_NEAR(walletAvailable(kSeller), wanted, 1e-6);
  const BookOrder* a = accepted(order(2, kSellerHolding, priceA));
  ASSERT_NE(a, nullptr);
  const qint64 orderA = a->orderNo;
  const std::optional<OrderResp> refused = send(order(2, saleB, priceB));
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->errorcode(), 7);
  EXPECT_EQ(QString::fromStdString(refused->errormsg()), QStringLiteral("资金不足"));

  CancelReq cancelIt = cancelOf(orderA, kSeller);
  trader.send(TradeTestClient::frameOf(ST_OP_CANCEL, cancelIt));
  ASSERT_EQ(trader.awaitReply(cancelIt.msgid()).value().errorcode(), 0);
  ASSERT_NE(accepted(order(2, kSellerHolding, priceB)), nullptr);
  ASSERT_NE(accepted(order(2, saleB, priceB)), nullptr) << "B's shares at B's price are paid";
  EXPECT_NEAR(hkdUnit()["wtbzj"].toDouble(), marginAt(saleB, priceB), 1e-6);
}

}  // namespace
