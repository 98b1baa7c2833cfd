/*
 * Steps the price and quantity fields up and down through BuyManager and SellManager and compares
 * what is left in the field. A step reads the shared input and its rules and returns a StepResult,
 * which stepOutcome flattens into text, caret and notice so that whole tables can be compared.
 * Prices move along a tick ladder; quantities move by hands and are held between the order limits
 * and, for sells, the holding.
 */
#include "pages/trade/pc/trade_stock/manager/buy_manager.h"
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"

#include "order_check_fixture.h"

namespace {

using OrderStepTest = OrderCheckTest;

// What a step leaves: the field's text ("=" when untouched), the caret, the
// notice's Chinese text ("" for none).
struct StepOutcome {
  QString field;
  qsizetype caret;
  QString notice;
};

// An untouched field yields "=" and caret -1. Rewriting the same text is a different outcome: a
// price of 0.01 stepped down gives the field "0.01", not "=".
StepOutcome stepOutcome(const StepResult& step) {
  StepOutcome out{QStringLiteral("="), -1, QString()};
  if (step.field) {
    out.field = step.field->text;
    out.caret = step.field->cursor;
  }
  if (step.notice) out.notice = step.notice->text();
  // The changed flag has to agree with the presence of a field in every outcome that passes
  // through here.
  EXPECT_EQ(step.changed, step.field.has_value());
  return out;
}

}  // namespace

TEST(StockCount, RoundsToWholeHandsButNeverBelowOneHand) {
  struct Case {
    qint64 quantity;
    qint64 hand;
    const char* expected;
  };
  // Whole hands are cut, not rounded to the nearest: 1499 at 500 is two hands, 1000. A positive
  // quantity under one hand is raised to it, so 50 at 100 gives 100, while 0 stays 0. A hand of 0
  // or less gives "0" instead of dividing.
  for (const Case c :
       {Case{250, 100, "200"}, Case{150, 100, "100"}, Case{50, 100, "100"}, Case{300, 100, "300"}, Case{0, 100, "0"},
        Case{1, 1, "1"}, Case{999, 500, "500"}, Case{1499, 500, "1000"}, Case{300, 0, "0"}, Case{300, -100, "0"}}) {
    EXPECT_EQ(BuyManager::stockCount(c.quantity, c.hand), c.expected) << c.quantity << "/" << c.hand;
    EXPECT_EQ(SellManager::stockCount(c.quantity, c.hand), c.expected);
  }
}

TEST_F(OrderStepTest, PriceStepsByTheTickAtTheRoundedPrice) {
  struct Case {
    const char* ladder;
    int scale;
    const char* price;
    bool up;
    StepOutcome expected;
  };
  // Entries read as from, to, step. A price on a shared bound takes the lower entry, so 0.25 moves
  // by 0.001 to 0.251, and 0.5 by 0.005 to 0.505.
  const char* threeTier = "0,0.25,0.001;0.25,0.5,0.005;0.5,10,0.01";
  // The step is picked at the starting price, not at the target: 10.06 goes down by 0.05 to 10.01,
  // and 0.501 by 0.01 to 0.491. The caret ends behind the text after a step up and at 0 after a
  // step down. A refused step to zero still writes the rounded price, so 0.004 becomes "0.00".
  const Case cases[] = {
      {"0,10,0.01;10,100,0.05", 2, "10.00", true, {"10.01", 5, ""}},  // the shared bound: lower entry
      {"0,10,0.01;10,100,0.05", 2, "10.01", true, {"10.06", 5, ""}},
      {"0,10,0.01;10,100,0.05", 2, "10.06", false, {"10.01", 0, ""}},
      {"0,10,0.01;10,100,0.05", 2, "9.999", true, {"10.01", 5, ""}},  // rounded to 10.00 first
      {"0,10,0.01;10,100,0.05", 2, "150", true, {"150.05", 6, ""}},   // above the ladder: last step, no bound
      {"0,10,0.01", 2, "0.125", true, {"0.14", 4, ""}},               // 0.125 rounds away from zero
      {"0,10,0.01", 2, "1.005", true, {"1.01", 4, ""}},               // 1.005 is stored below itself
      {"0,10,0.01", 2, "0.01", false, {"0.01", 0, "价格必须大于0"}},
      {"0,10,0.01", 2, "0.004", false, {"0.00", 0, "价格必须大于0"}},
      {threeTier, 3, "0.25", true, {"0.251", 5, ""}},
      {threeTier, 3, "0.251", true, {"0.256", 5, ""}},
      {threeTier, 3, "0.5", true, {"0.505", 5, ""}},
      {threeTier, 3, "0.501", false, {"0.491", 0, ""}},
      {threeTier, 3, "0.001", false, {"0.001", 0, "价格必须大于0"}},
      {"0,1,-0.5;1,5,0", 2, "2.00", true, {"2.01", 4, ""}},  // no step reverses "up"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ladder) + " " + c.price + (c.up ? " up" : " down"));
    // The text and the ladder built from it are replaced together, so that a case never mixes two
    // ladders.
    rules.minUnitStr = QString::fromLatin1(c.ladder);
    rules.ladder = TickLadder(rules.minUnitStr);
    input.scaleCount = c.scale;
    input.priceText = QString::fromLatin1(c.price);
    // Both sides must give the same result for a price step, hence one expectation for the pair.
    for (const StepResult& step : {BuyManager::buyPriceJudge(input, c.up), SellManager::sellPriceJudge(input, c.up)}) {
      const StepOutcome got = stepOutcome(step);
      EXPECT_EQ(got.field, c.expected.field);
      EXPECT_EQ(got.caret, c.expected.caret);
      EXPECT_EQ(got.notice, c.expected.notice);
    }
  }
}

TEST_F(OrderStepTest, PriceStepRefusalsLeaveTheField) {
  const auto refusedWith = [this](const char* notice) {
    const StepOutcome got = stepOutcome(BuyManager::buyPriceJudge(input, true));
    EXPECT_EQ(got.field, "=");
    EXPECT_EQ(got.notice, QString::fromUtf8(notice));
  };
  input.priceText = QStringLiteral(".");
  refusedWith("请输入交易价格");
  input.priceText.clear();
  refusedWith("请输入交易价格");
  // The price text is still empty here, so the notice also shows that a missing security is
  // reported before a missing price.
  input.rules = nullptr;
  refusedWith("请选择股票");
  input.rules = &rules;
  input.priceText = QStringLiteral("5");
  rules.minUnitStr = QStringLiteral("0,x,0.01");  // unreadable ladder: nothing happens, nothing shown
  refusedWith("");
}

TEST_F(OrderStepTest, BuyQuantityStaysWithinTheLimits) {
  // Reaching the limit exactly is an ordinary step, 99,900 plus 100, and shows nothing. The notice
  // comes with the next step, which would pass 100,000.
  input.numText = QStringLiteral("99,900");
  StepOutcome got = stepOutcome(BuyManager::buyNumberJudge(input, true));
  EXPECT_EQ(got.field, "100,000");
  EXPECT_EQ(got.notice, "");
  input.numText = got.field;
  got = stepOutcome(BuyManager::buyNumberJudge(input, true));
  EXPECT_EQ(got.field, "100,000");
  EXPECT_EQ(got.notice, "最高委托100000股");

  // One hand less than 150 is 50, under the minimum, so the field is set to 100 and the notice
  // explains it.
  input.numText = QStringLiteral("150");
  got = stepOutcome(BuyManager::buyNumberJudge(input, false));
  EXPECT_EQ(got.field, "100");
  EXPECT_EQ(got.notice, "最低委托100股");
  input.numText = QStringLiteral("1,000");
  EXPECT_EQ(stepOutcome(BuyManager::buyNumberJudge(input, false)).field, "900");

  // Too large for 64 bits, the text still counts as a huge quantity: even a step down lands on the
  // maximum.
  input.numText = QStringLiteral("99999999999999999999");
  got = stepOutcome(BuyManager::buyNumberJudge(input, false));
  EXPECT_EQ(got.field, "100,000");
  EXPECT_EQ(got.notice, "最高委托100000股");
}

TEST_F(OrderStepTest, SellQuantityStaysWithinTheHoldingAndTheLimits) {
  struct Case {
    const char* what;
    qint64 available;
    const char* quantity;
    bool up;
    StepOutcome expected;
  };
  // Going up, the smaller of holding and order maximum wins: 200 plus 100 exceeds a holding of
  // 250, so 250 remains. Going down, the floor is the minimum or a smaller holding, hence 50.
  // 4294967396 is 2^32 + 100 and would read as 100 if cut to 32 bits; it must end at the holding
  // of 1000. The caret goes behind the text in both directions.
  const Case cases[] = {
      {"up past the holding", 250, "200", true, {"250", 3, "最高可卖250股"}},
      {"up past the largest quantity", 1000000, "100,000", true, {"100,000", 7, "最高委托100000股"}},
      {"up within", 1000, "200", true, {"300", 3, ""}},
      {"down below the minimum, holding larger", 500, "100", false, {"100", 3, "最低委托100股"}},
      {"down below the minimum, holding smaller", 50, "100", false, {"50", 2, "最低委托50股"}},
      {"down within", 1000, "1,200", false, {"1,100", 5, ""}},
      {"a quantity no order carries", 1000, "4294967396", true, {"1,000", 5, "最高可卖1000股"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input.availableCount = c.available;
    input.numText = QString::fromUtf8(c.quantity);
    const StepOutcome got = stepOutcome(SellManager::sellNumberJudge(input, c.up));
    EXPECT_EQ(got.field, c.expected.field);
    EXPECT_EQ(got.caret, c.expected.caret);
    EXPECT_EQ(got.notice, c.expected.notice);
  }
}

TEST_F(OrderStepTest, QuantityStepRefusals) {
  // A lone comma holds no digits, and 1.5 is no whole number, so both are treated like an empty
  // field.
  for (const char* text : {"", ",", "abc", "1.5"}) {
    input.numText = QString::fromUtf8(text);
    const StepOutcome got = stepOutcome(BuyManager::buyNumberJudge(input, true));
    EXPECT_EQ(got.field, "=") << text;
    EXPECT_EQ(got.notice, "请输入交易数量") << text;
    EXPECT_EQ(stepOutcome(SellManager::sellNumberJudge(input, false)).notice, "请输入交易数量") << text;
  }
  input.rules = nullptr;
  input.numText = QStringLiteral("100");
  EXPECT_EQ(stepOutcome(SellManager::sellNumberJudge(input, true)).notice, "请选择股票");
}
