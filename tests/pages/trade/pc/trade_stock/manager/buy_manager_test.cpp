/*
 * Checks the buy order rules by spoiling a form that passes and reading the refusal in Chinese and
 * English. Most cases are table rows: the fixture restores its rules and form, applies the row's
 * change, runs the judge and compares both texts, with a dash for a pass. Two single tests look at
 * the refusal itself and its arguments. Unless a row says otherwise, the form asks for 300 shares
 * at 10.00, with hands of 100 and 1000 affordable.
 */
#include "pages/trade/pc/trade_stock/manager/buy_manager.h"

#include "order_check_fixture.h"

using BuyCheckTest = OrderCheckTest;

// The rows follow the order of the checks. Many also break a later rule, so the expected text
// proves precedence as well as the rule itself; keep the second fault when changing a row.
TEST_F(BuyCheckTest, EachStepCanBeTheFirstFailure) {
  const std::vector<CheckCase> cases = {
      {"passes", [](auto&, auto&, bool&) {}, "-", "-"},
      {"frozen before everything",
       [](auto&, CheckInput& i, bool& f) {
         f = true;
         // The missing rules would be refused as no security, but frozen is reported first.
         i.rules = nullptr;
       },
       "冻结不可操作", "Frozen, no operation allowed"},
      {"no security",
       [](auto&, CheckInput& i, bool&) {
         i.rules = nullptr;
         i.priceText.clear();
       },
       "请选择股票", "Symbol"},
      {"closed",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         // The empty price below would be refused next, so closed hours must win over it.
         r.isTradeTime = 0;
         i.priceText.clear();
       },
       "当前时间段不可交易", "The current period cannot be traded"},
      {"no price",
       [](auto&, CheckInput& i, bool&) {
         i.priceText.clear();
         i.numText.clear();
       },
       "请输入交易价格", "Please enter the price"},
      {"no quantity",
       [](auto&, CheckInput& i, bool&) {
         // Nothing is left once the separator is dropped, so this counts as no quantity. The price
         // of 0 would fail only later.
         i.numText = ",";
         i.priceText = "0";
       },
       "请输入交易数量", "Please enter the quantity"},
      {"price rounds to 0",
       [](auto&, CheckInput& i, bool&) {
         // Rounded to two decimals this is 0.00. The quantity of 1,000,000 is above the largest of
         // 100,000, which is checked afterwards.
         i.priceText = "0.004";
         i.numText = "1000000";
       },
       "交易价格不能为0", "The price cannot be 0"},
      {"above the largest quantity", [](auto&, CheckInput& i, bool&) { i.numText = "100,100"; }, "最高委托100000股",
       "Max. entrusted 100000 shares"},
      {"amount above the limit",
       [](auto&, CheckInput& i, bool&) {
         i.priceText = "500";
         // 500 x 2,001 = 1,000,500, just over 1,000,000. The quantity is also no whole number of
         // hands and more than is affordable, so the amount is checked before both.
         i.numText = "2,001";
       },
       "委托金额高于最高限额1000000", "The commission amount is higher than the maximum limit 1000000"},
      {"below the smallest quantity", [](auto&, CheckInput& i, bool&) { i.numText = "50"; }, "最低委托100股",
       "Min. entrusted 100 shares"},
      {"STAR below the smallest quantity",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         r.stockType = 5;
         i.numText = "50";
       },
       "科创板最低委托100股", "STAR Market entrusted 100 shares"},
      {"hand of 0",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         // A hand of 0 cannot divide the quantity, so it is refused before the whole-hands check.
         // The text is the same in both languages.
         r.handsnum = 0;
         i.canBuyCount = 0;
       },
       "股票配置信息错误，请联系客户经理", "股票配置信息错误，请联系客户经理"},
      {"not whole hands",
       [](auto&, CheckInput& i, bool&) {
         // 150 leaves 50 over a hand of 100. With nothing affordable the last check would fail
         // too.
         i.numText = "150";
         i.canBuyCount = 0;
       },
       "数量需为100的整数倍", "Quantity needs to be integer multiple of 100"},
      {"above the affordable quantity", [](auto&, CheckInput& i, bool&) { i.canBuyCount = 200; }, "最高委托200股",
       "Max. entrusted 200 shares"},
  };
  runTable(cases, &BuyManager::buyOrderJudge);
}

TEST_F(BuyCheckTest, EdgeCasesAndGuardedInputs) {
  // The row with 18446744073709551716 is 2^64 + 100: wrapped to 64 bits it would be 100 and pass,
  // so it has to be refused as too large.
  const std::vector<CheckCase> cases = {
      {"STAR 150 with a minimum of 200",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         r.stockType = 5;
         // The text must name this minimum, not a fixed 100.
         r.minValue = 200;
         i.numText = "150";
       },
       "科创板最低委托200股", "STAR Market entrusted 200 shares"},
      {"STAR 250: no hand rule",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         r.stockType = 5;
         r.minValue = 200;
         // Other securities are refused for a hand of 0; here it is not looked at. The quantity
         // equals what is affordable, which is still allowed.
         r.handsnum = 0;
         i.numText = "250";
         i.canBuyCount = 250;
       },
       "-", "-"},
      {"QFII-only hours, QFII security",
       [](MinChangeInfo& r, auto&, bool&) {
         // In these hours the security passes only because of the state set below; the next row
         // leaves it out and is refused.
         r.isTradeTime = 2;
         r.qifiState = 1;
       },
       "-", "-"},
      {"QFII-only hours, other security", [](MinChangeInfo& r, auto&, bool&) { r.isTradeTime = 2; },
       "当前时间段不可交易", "The current period cannot be traded"},
      {"separators are read past", [](auto&, CheckInput& i, bool&) { i.numText = "1,000"; }, "-", "-"},
      {"a quantity of 0",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         // With no minimum left, the refusal can only come from the quantity itself.
         r.minValue = 0;
         i.numText = "0";
       },
       "请输入交易数量", "Please enter the quantity"},
      {"a negative quantity",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         r.minValue = 0;
         i.numText = "-100";
       },
       "请输入交易数量", "Please enter the quantity"},
      {"a quantity that is no integer", [](auto&, CheckInput& i, bool&) { i.numText = "1.5"; }, "请输入交易数量",
       "Please enter the quantity"},
      {"a price that is no number", [](auto&, CheckInput& i, bool&) { i.priceText = "."; }, "请输入交易价格",
       "Please enter the price"},
      {"a price beyond every number", [](auto&, CheckInput& i, bool&) { i.priceText = "1e999"; }, "请输入交易价格",
       "Please enter the price"},
      {"a quantity beyond 32 bits",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         r.maxvalue = 9000000000;
         i.numText = "4294967396";
       },
       "最高委托9000000000股", "Max. entrusted 9000000000 shares"},
      {"a quantity beyond 64 bits", [](auto&, CheckInput& i, bool&) { i.numText = "18446744073709551716"; },
       "最高委托100000股", "Max. entrusted 100000 shares"},
      {"opposite level priced in, no price text",
       [](auto&, CheckInput& i, bool&) {
         // The price now comes from the opposite side of the book, so the empty text does not
         // matter.
         i.priceIndex = 1;
         i.priceText.clear();
         i.rivalPrice1 = 10;
       },
       "-", "-"},
      {"second opposite level rounded into the amount",
       [](auto&, CheckInput& i, bool&) {
         i.priceIndex = 1;
         i.marketIndex = 1;
         i.numText = "100,000";
         i.canBuyCount = 100000;
         i.rivalPrice1 = 1;
         // Rounded to 10.00, times 100,000 shares, this is exactly the limit of 1,000,000 and
         // passes. Unrounded it would be 1,000,400 and fail.
         i.rivalPrice2 = 10.004;
       },
       "-", "-"},
      {"second opposite level above the limit",
       [](auto&, CheckInput& i, bool&) {
         i.priceIndex = 1;
         i.marketIndex = 1;
         i.numText = "100,000";
         // This rounds to 10.01 and gives 1,001,000, over the limit. The affordable quantity is
         // still 1000, so the amount is refused first.
         i.rivalPrice2 = 10.006;
       },
       "委托金额高于最高限额1000000", "The commission amount is higher than the maximum limit 1000000"},
      {"opposite level without a price",
       [](auto&, CheckInput& i, bool&) {
         i.priceIndex = 1;
         // An infinite level counts as no price, like the empty text does for a typed one.
         i.rivalPrice1 = std::numeric_limits<double>::infinity();
       },
       "请输入交易价格", "Please enter the price"},
  };
  runTable(cases, &BuyManager::buyOrderJudge);
}

// 300 shares are three hands and cost 3,000, so the earlier checks pass and only the affordable
// 200 stops the order.
TEST_F(BuyCheckTest, ThreeHundredAtTenWithTwoHundredAffordableFailsLast) {
  input.numText = QStringLiteral("300");
  input.canBuyCount = 200;
  const std::optional<Refusal> refusal = BuyManager::buyOrderJudge(input, false);
  ASSERT_TRUE(refusal);
  // Compares the message key and its arguments, before translation puts them together.
  EXPECT_EQ(*refusal, (Refusal{"最高委托x股", {"200"}, true}));
}

TEST_F(BuyCheckTest, TheAmountRefusalCarriesTheCurrencyButShowsTheLimitAlone) {
  rules.currency = QStringLiteral("HKD");
  input.priceText = QStringLiteral("500");
  input.numText = QStringLiteral("2,100");
  const std::optional<Refusal> refusal = BuyManager::buyOrderJudge(input, false);
  ASSERT_TRUE(refusal);
  // 500 x 2,100 = 1,050,000 exceeds the limit. The currency travels as a second argument, though
  // the text uses only the first.
  EXPECT_EQ(refusal->args, (QStringList{"1000000", "HKD"}));
  EXPECT_EQ(refusal->text(), "委托金额高于最高限额1000000");
}
