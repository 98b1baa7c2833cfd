/*
 * Checks the arithmetic behind the trade form as plain functions, with no form, services or clock
 * involved. The tables go from cash, exchange rate and quantity rules to an affordable quantity
 * and its fractions, and from a position plus lending to a sellable and a starting quantity.
 * Amounts, rate currencies and the margin ratio text have short tests of their own. Much of the
 * weight lies on odd input, such as prices that are no number or infinite rates, which has to come
 * out as 0.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"
#include "pages/main/position_map.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Sets only the four rules that these figures depend on; the other fields keep their defaults.
MinChangeInfo figureRules(qint64 hand, qint64 minimum, qint64 maximum, double marginRate) {
  MinChangeInfo rules;
  rules.handsnum = hand;
  rules.minValue = minimum;
  rules.maxvalue = maximum;
  rules.marginRate = marginRate;
  return rules;
}

}  // namespace

// The cost of a share is price times rate times margin rate, and the quantity is cut down to whole
// hands. For the A share that is 10.00 × 1.08 = 10.80, 5,000 / 10.80 gives 462, and hands of 100
// leave 400. With 2,000 at 2.50 the result of 800 is below the minimum of 1,000 and counts as 0.
TEST(TradeFormFigures, AffordableQuantityAndItsFractions) {
  struct Case {
    const char* what;
    double cash, rate;
    MinChangeInfo rules;
    const char* price;
    int scale;
    qint64 expected;
    QStringList fractions;  // "全仓", "1/2", "1/3", "1/4"
  };
  const MinChangeInfo hk = figureRules(1000, 1000, 1000000, 0);
  const MinChangeInfo ashare = figureRules(100, 100, 1000000, 1);
  const Case cases[] = {
      {"Hong Kong, margin rate 0 counts 1", 10000, 1, hk, "2.50", 3, 4000, {"4,000", "2,000", "1,000", "1,000"}},
      {"below the minimum", 2000, 1, hk, "2.50", 3, 0, {"0", "0", "0", "0"}},
      {"A share: C = 10.80, n = 462", 5000, 1.08, ashare, "10.00", 2, 400, {"400", "200", "100", "100"}},
      {"US at the USD rate", 100000, 7.8, figureRules(1, 1, 1000000, 1), "100.000", 3, 128, {}},
      {"margin rate halves the cost", 10000, 1, figureRules(1000, 1000, 1000000, 0.5), "2.50", 3, 8000, {}},
      {"capped at the largest quantity", 1e9, 1, figureRules(100, 100, 5000, 1), "1.00", 2, 5000, {}},
      {"a price rounding to 0", 10000, 1, ashare, "0.004", 2, 0, {}},
      {"a price that is no number", 10000, 1, ashare, ".", 2, 0, {}},
      {"a rate of 0", 10000, 0, ashare, "10", 2, 0, {}},
      {"an infinite rate", 10000, std::numeric_limits<double>::infinity(), ashare, "10", 2, 0, {}},
      {"no cash", -50, 1, ashare, "10", 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const qint64 count = TradeFormFigures::canBuyCount(c.cash, c.rate, c.rules, QString::fromUtf8(c.price), c.scale);
    EXPECT_EQ(count, c.expected);
    // The index is the place of the fraction button, from the whole at 0 to a quarter at 3. A
    // third of 4,000 is 1,333, which becomes 1,000 in hands of 1,000. Rows with an empty list skip
    // this check.
    for (int i = 0; i < c.fractions.size(); ++i)
      EXPECT_EQ(TradeFormFigures::fractionQuantity(count, i, c.rules.handsnum), c.fractions[i]) << i;
  }
}

TEST(TradeFormFigures, WholeOfAnOddHoldingRoundsUpToOneHand) {
  // A holding of 50 is less than a hand of 100, and rounding down would offer nothing, so the
  // whole becomes 100.
  EXPECT_EQ(TradeFormFigures::fractionQuantity(50, 0, 100), "100");
  EXPECT_EQ(TradeFormFigures::fractionQuantity(1234567, 0, 1), "1,234,567");
}

TEST(TradeFormFigures, RateCurrencyByMarket) {
  // The results for markets 2 and 3 are keys under which the exchange rate is looked up, so they
  // have to match the names the rates are stored under.
  EXPECT_EQ(TradeFormFigures::rateCurrency(1), QString());
  EXPECT_EQ(TradeFormFigures::rateCurrency(2), "USD");
  EXPECT_EQ(TradeFormFigures::rateCurrency(3), "CNH");
}

TEST(TradeFormFigures, AmountReadsSeparatorsAndCountsNoNumberAsZero) {
  EXPECT_DOUBLE_EQ(TradeFormFigures::amount("1,234", "2.5"), 3085);
  EXPECT_DOUBLE_EQ(TradeFormFigures::amount("", "2.5"), 0);
  EXPECT_DOUBLE_EQ(TradeFormFigures::amount("100", ""), 0);
  EXPECT_DOUBLE_EQ(TradeFormFigures::amount("100", "."), 0);
  // The product overflows a double to infinity, which has to count as 0 like any other input
  // without a usable amount.
  EXPECT_DOUBLE_EQ(TradeFormFigures::amount("1e308", "1e308"), 0);
}

TEST(TradeFormFigures, MarginRatioShowsDecimalsOnlyWithAFraction) {
  EXPECT_EQ(TradeFormFigures::marginRatioText(12.5), "12.50%");
  EXPECT_EQ(TradeFormFigures::marginRatioText(50), "50%");
  // In floating point 0.07 × 100 comes out slightly above 7. That tiny remainder must not count as
  // a fraction, or the text would read "7.00%".
  EXPECT_EQ(TradeFormFigures::marginRatioText(0.07 * 100), "7%");
  EXPECT_EQ(TradeFormFigures::marginRatioText(0), "0%");
}

TEST(TradeFormFigures, SellableQuantityAndStartingQuantity) {
  struct Case {
    const char* what;
    std::optional<qint64> available;  // none: not held
    qint64 kynum, minimum, maximum;
    qint64 sellable, start;
  };
  // The starting quantity is the minimum while the sellable quantity lies within the maximum, so
  // 500 starts at 100. At 150 with a maximum of 120 it starts at 120, and with nothing to sell it
  // is 0.
  const Case cases[] = {
      {"position plus lending", 300, 200, 100, 100000, 500, 100},
      {"a negative position counts 0", -50, 0, 100, 100000, 0, 0},
      {"nothing held", 0, 0, 100, 100000, 0, 0},
      {"above the largest quantity", 150, 0, 100, 120, 150, 120},
      {"lending only", std::nullopt, 200, 100, 100000, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PositionMap positions;
    // A large holding in another security is present in each row; if the lookup ignored the code,
    // its 9,999 would show up in the result.
    StockPositionInfo other;
    other.innerCode = QStringLiteral("00005_XHKG");
    other.availableCount = 9999;
    positions.putIfAbsent(other);
    // No entry at all and an entry with 0 available are different inputs, so the position is added
    // only when the row has a value.
    if (c.available) {
      StockPositionInfo held;
      held.innerCode = QStringLiteral("00700_XHKG");
      held.availableCount = *c.available;
      positions.putIfAbsent(held);
    }
    const qint64 sellable = TradeFormFigures::sellableCount(&positions, QStringLiteral("00700_XHKG"), c.kynum);
    EXPECT_EQ(sellable, c.sellable);
    EXPECT_EQ(TradeFormFigures::startingSellQuantity(sellable, figureRules(100, c.minimum, c.maximum, 0)), c.start);
  }
  // Without a position map only the lending part counts, here 7.
  EXPECT_EQ(TradeFormFigures::sellableCount(nullptr, QStringLiteral("00700_XHKG"), 7), 7);
}
