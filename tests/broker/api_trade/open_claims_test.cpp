#include "api_trade/open_claims.h"
#include "api_trade/trade_book.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kClaimed = 700;

struct OpenOrder {
  qint64 direction;  // 1 buy, 2 sell
  qint64 left;
  double price;
  bool closes = false;
};

// A book of one security: a position (negative: short), a lending line of
// 2,000 and the open orders given, each with a filled part that no longer
// claims anything, and a cancelled sale that never does.
CustomerBook bookOf(qint64 signedCount, const QList<OpenOrder>& open) {
  CustomerBook book;
  if (signedCount != 0) {
    BookPosition p;
    p.stockId = kClaimed;
    p.openType = signedCount > 0 ? 1 : 2;
    p.count = std::abs(signedCount);
    book.positions << p;
  }
  LendingLine line;
  line.stockId = kClaimed;
  line.available = 2000;
  book.lending << line;
  for (const OpenOrder& o : open) {
    BookOrder order;
    order.stockId = kClaimed;
    order.tradeFlag = o.direction;
    order.amount = o.left + 100;
    order.dealt = 100;
    order.status = QStringLiteral("3");
    order.price = o.price;
    order.orderType = o.closes ? 9 : 5;
    book.orders << order;
  }
  BookOrder cancelled;
  cancelled.stockId = kClaimed;
  cancelled.tradeFlag = 2;
  cancelled.amount = 9000;
  cancelled.price = 999;
  cancelled.status = QStringLiteral("8");
  book.orders << cancelled;
  return book;
}

// Each figure worked out by hand. The hold at a margin rate of 0.5, prices
// in whole dollars of a Hong Kong share: shares × price / 2.
TEST(OpenClaimsTest, EachFigureCountsEveryOpenOrderOfTheSecurity) {
  const struct {
    const char* what;
    qint64 position;
    QList<OpenOrder> open;
    qint64 sellable, closeLong, closeShort, soldShort, lineRest;
    double hold;
  } cases[] = {
      {"a long alone", 3000, {}, 3000, 3000, 0, 0, 2000, 0},
      {"a long sold within", 3000, {{2, 1000, 500}, {2, 400, 510, true}}, 1600, 1600, 0, 0, 2000, 0},
      {"a long sold beyond, dearest first",
       3000,
       {{2, 3000, 560}, {2, 1600, 540}},
       0,
       0,
       0,
       1600,
       400,
       1600 * 560 / 2.0},
      {"the other sale filled first", 1400, {{2, 3000, 560}}, 0, 0, 0, 1600, 400, 1600 * 560 / 2.0},
      {"a close takes the holding first",
       3000,
       {{2, 800, 1, true}, {2, 3000, 560}},
       0,
       0,
       0,
       800,
       1200,
       800 * 560 / 2.0},
      {"a close beyond what a sale left of the holding",
       1000,
       {{2, 3000, 1, true}, {2, 500, 560}},
       0,
       0,
       0,
       500,
       1500,
       500 * 560 / 2.0},
      {"buys never claim a long", 3000, {{1, 800, 480}}, 3000, 3000, 0, 0, 2000, 0},
      {"a short, a cover and a close", -1200, {{1, 400, 480}, {1, 500, 1, true}}, 0, 0, 300, 0, 800, 0},
      {"a short covered beyond itself", -1200, {{1, 2000, 480}}, 0, 0, 0, 0, 800, 0},
      {"a short sold further",
       -1200,
       {{2, 400, 560}, {2, 400, 550}},
       0,
       0,
       1200,
       800,
       0,
       (400 * 560 + 400 * 550) / 2.0},
      {"nothing held, a sale on the line", 0, {{2, 1200, 560}}, 0, 0, 0, 1200, 800, 1200 * 560 / 2.0},
  };
  const MarginPricing pricing{0.5, 1, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const OpenClaims claims(bookOf(c.position, c.open), kClaimed);
    EXPECT_EQ(claims.sellable(), c.sellable);
    EXPECT_EQ(claims.closable(2), c.closeLong);
    EXPECT_EQ(claims.closable(1), c.closeShort);
    EXPECT_EQ(claims.soldShort(), c.soldShort);
    EXPECT_EQ(claims.lineRest(), c.lineRest);
    EXPECT_EQ(claims.lendable(), std::max<qint64>(0, c.lineRest));
    EXPECT_DOUBLE_EQ(claims.shortSaleHold(pricing), c.hold);
  }
}

// What a new sale adds to the hold: its shares beyond the holding at its
// price, or, dearer than a sale already beyond it, the shares it pushes
// back within the holding at their cheaper price.
TEST(OpenClaimsTest, ASaleAddsTheWorstOrderOfFillsToTheHold) {
  const MarginPricing pricing{0.5, 1, 3};
  const OpenClaims longWithSale(bookOf(3000, {{2, 3000, 540}}), kClaimed);
  EXPECT_DOUBLE_EQ(longWithSale.shortSaleHold(pricing), 0);
  EXPECT_DOUBLE_EQ(longWithSale.withSale({560, 1600}).shortSaleHold(pricing), 1600 * 560 / 2.0);
  EXPECT_DOUBLE_EQ(longWithSale.withSale({520, 1600}).shortSaleHold(pricing), 1600 * 540 / 2.0);
  EXPECT_EQ(longWithSale.withSale({520, 1600}).lendable(), 400);
}

// The margin of a share is the buy form's: the price at the form's
// decimals times the rate to HKD, rounded again; a margin rate of 0 takes
// the whole cost.
TEST(OpenClaimsTest, TheMarginIsTheBuyFormsCost) {
  EXPECT_DOUBLE_EQ((MarginPricing{0.4, 7.8123, 3}.costOf(100, 8.15)), 100 * 63.67 * 0.4);
  EXPECT_DOUBLE_EQ((MarginPricing{0, 1, 2}.costOf(10, 5.004)), 50);
}

}  // namespace
