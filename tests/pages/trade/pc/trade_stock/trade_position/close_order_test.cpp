/*
 * Checks how a held position becomes the order that closes it. quantity() works out the count,
 * price() the limit price, and make() joins both with the user and unit into an order, or returns
 * a Refusal that says why there is none. The functions need no services, so the tests are tables
 * of cases over two small builders for the position and its trading rules.
 */
#include "pages/trade/pc/trade_stock/trade_position/close_order.h"

#include <gtest/gtest.h>

namespace {

// The sign of the count also sets openType: 1 for a long position or zero, 2 for a short one.
StockPositionInfo closablePosition(qint64 type, double price, qint64 available) {
  StockPositionInfo p;
  p.type = type;
  p.currentPrice = price;
  p.availableCount = available;
  p.openType = available >= 0 ? 1 : 2;
  p.stockId = 700;
  p.currency = QStringLiteral("HKD");
  return p;
}

// hand is the unit a quantity is rounded to, minimum the count below which it is not rounded.
MinChangeInfo closeRules(qint64 hand, qint64 minimum, qint64 kind, const QString& ladder) {
  MinChangeInfo rules;
  rules.handsnum = hand;
  rules.minValue = minimum;
  rules.stockType = kind;
  rules.minUnitStr = ladder;
  return rules;
}

// Bands of price from, price to and tick, split by semicolons: 3.5 falls in the band from 0.5 to
// 10 with tick 0.01, and 25.35 in the one from 20 to 100 with tick 0.05.
const QString kHkLadder = QStringLiteral("0.01,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01;10,20,0.02;20,100,0.05");

}  // namespace

TEST(CloseOrder, QuantityIsTheClosableCountInWholeUnits) {
  struct Case {
    const char* what;
    qint64 available, hand, minimum, kind, expected;
  };
  // 1250 holds twelve whole hands of 100, so 1200. 50 is below the minimum of 100 and stays 50,
  // where rounding down would give 0. A short of -350 is first made positive and then rounded to
  // 300.
  const Case cases[] = {
      {"long, rounded down to the hand", 1250, 100, 100, 1, 1200},
      {"below the minimum: unrounded", 50, 100, 100, 1, 50},
      {"kind 5 is never rounded", 1250, 100, 100, 5, 1250},
      {"short: the absolute count", -300, 100, 100, 1, 300},
      {"short, rounded", -350, 100, 100, 1, 300},
      {"nothing closable", 0, 100, 100, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(
        CloseOrder::quantity(closablePosition(1, 10, c.available), closeRules(c.hand, c.minimum, c.kind, kHkLadder)),
        c.expected);
  }
}

TEST(CloseOrder, PriceIsNinetyNinePercentOnTheTickThenRounded) {
  struct Case {
    const char* what;
    qint64 type;
    double last, expected;
  };
  // 3.5 x 0.99 = 3.465 goes down to 3.46, and 25.0965 to 25.05. For 1.00 the result 0.99 is
  // already on a tick, and a division landing a hair under 99 ticks must not drop it to 0.98. The
  // last two do not use the ladder: 12.22155 becomes 12.22, and 7.6923 becomes 7.692, which a 0.01
  // tick would make 7.69.
  const Case cases[] = {
      {"HK on a 0.01 tick", 1, 3.5, 3.46},
      {"HK on a 0.05 tick", 1, 25.35, 25.05},
      {"HK exactly on a tick stays there", 1, 1.00, 0.99},
      {"A-share at 2 decimals", 3, 12.345, 12.22},
      {"US at 3 decimals", 2, 7.77, 7.692},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto price = CloseOrder::price(closablePosition(c.type, c.last, 100), closeRules(100, 100, 1, kHkLadder));
    ASSERT_TRUE(price);
    EXPECT_DOUBLE_EQ(*price, c.expected);
  }
}

TEST(CloseOrder, OrderSellsALongAndBuysBackAShortWithTypeNine) {
  // The user number fills both userId and operatorNo. Direction 2 sells.
  const auto sell = CloseOrder::make(closablePosition(1, 3.5, 1250), closeRules(100, 100, 1, kHkLadder), 42, 2001);
  ASSERT_TRUE(std::holds_alternative<StockOrderInfo>(sell));
  const StockOrderInfo& order = std::get<StockOrderInfo>(sell);
  EXPECT_EQ(order.stockId, 700);
  EXPECT_EQ(order.orderQty, 1200);
  EXPECT_DOUBLE_EQ(order.orderPrice, 3.46);
  EXPECT_EQ(order.userId, 42);
  EXPECT_EQ(order.operatorNo, 42);
  EXPECT_EQ(order.unitId, 2001);
  EXPECT_EQ(order.orderDirection, 2);
  EXPECT_EQ(order.orderType, 9);

  // A short of -300 is bought back: direction 1 with a positive quantity.
  const auto buy = CloseOrder::make(closablePosition(1, 3.5, -300), closeRules(100, 100, 1, kHkLadder), 42, 2001);
  ASSERT_TRUE(std::holds_alternative<StockOrderInfo>(buy));
  EXPECT_EQ(std::get<StockOrderInfo>(buy).orderDirection, 1);
  EXPECT_EQ(std::get<StockOrderInfo>(buy).orderQty, 300);
}

TEST(CloseOrder, NothingIsMadeFromBrokenRulesNoQuantityNoPriceOrNoUnit) {
  using R = CloseOrder::Refusal;
  struct Case {
    const char* what;
    StockPositionInfo position;
    MinChangeInfo rules;
    std::optional<qint64> unit;
    R expected;
  };
  // Each case spoils one input and leaves the others usable, so the reason returned can come only
  // from that one. In the price below one tick, 0.001 x 0.99 = 0.00099 is less than the smallest
  // tick of 0.001, so no price above zero is left.
  const Case cases[] = {
      {"trading unit 0", closablePosition(1, 3.5, 1250), closeRules(0, 100, 1, kHkLadder), 2001, R::BadRules},
      {"negative trading unit", closablePosition(2, 3.5, 1250), closeRules(-1, 100, 1, kHkLadder), 2001, R::BadRules},
      {"ladder that is no number", closablePosition(1, 3.5, 1250), closeRules(100, 100, 1, QStringLiteral("a,b,c")),
       2001, R::BadRules},
      {"nothing closable", closablePosition(1, 3.5, 0), closeRules(100, 100, 1, kHkLadder), 2001, R::NoQuantity},
      {"no price", closablePosition(3, 0, 1250), closeRules(100, 100, 1, kHkLadder), 2001, R::NoPrice},
      {"HK price below one tick", closablePosition(1, 0.001, 1250), closeRules(100, 100, 1, kHkLadder), 2001,
       R::NoPrice},
      {"units not loaded", closablePosition(1, 3.5, 1250), closeRules(100, 100, 1, kHkLadder), std::nullopt, R::NoUnit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto made = CloseOrder::make(c.position, c.rules, 42, c.unit);
    ASSERT_TRUE(std::holds_alternative<R>(made));
    EXPECT_EQ(std::get<R>(made), c.expected);
  }
}
