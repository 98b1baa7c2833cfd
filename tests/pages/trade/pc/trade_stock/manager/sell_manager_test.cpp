/*
 * Drives the sell checks of SellManager with tables of spoiled orders. A row changes the rules,
 * the input or the frozen flag of an order that would pass, and names the refusal in Chinese and
 * in English, with "-" for an accepted order. Rows don't undo their changes, so each relies on
 * starting from fresh values. The algorithmic check is called directly, as it looks at far less of
 * the form.
 */
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"

#include "order_check_fixture.h"

using SellCheckTest = OrderCheckTest;

// Rows follow the order of the checks. Several break a later rule as well, so swapping two checks
// changes the reported text and fails the row.
TEST_F(SellCheckTest, EachStepCanBeTheFirstFailure) {
  const std::vector<CheckCase> cases = {
      {"passes", [](auto&, auto&, bool&) {}, "-", "-"},
      {"frozen",
       [](auto&, CheckInput& i, bool& f) {
         f = true;
         // Without the frozen flag this would be reported as no security selected.
         i.rules = nullptr;
       },
       "冻结不可操作", "Frozen, no operation allowed"},
      {"no security", [](auto&, CheckInput& i, bool&) { i.rules = nullptr; }, "请选择股票", "Symbol"},
      {"closed", [](MinChangeInfo& r, auto&, bool&) { r.isTradeTime = 0; }, "当前时间段不可交易",
       "The current period cannot be traded"},
      {"no price", [](auto&, CheckInput& i, bool&) { i.priceText.clear(); }, "请输入交易价格",
       "Please enter the price"},
      {"no quantity",
       [](auto&, CheckInput& i, bool&) {
         i.numText.clear();
         // The empty holding would be refused as well, but the missing quantity has to be reported
         // first.
         i.availableCount = 0;
       },
       "请输入交易数量", "Please enter the quantity"},
      {"limit price rounds to 0", [](auto&, CheckInput& i, bool&) { i.priceText = "0.004"; }, "交易价格不能为0",
       "The price cannot be 0"},
      {"nothing to sell",
       [](auto&, CheckInput& i, bool&) {
         i.availableCount = 0;
         // This exceeds the largest order quantity too, yet the text names the sellable count, 0.
         i.numText = "9,999,999";
       },
       "最高可卖0股", "Max. close 0 shares"},
      {"above the largest quantity, sellable is smaller", [](auto&, CheckInput& i, bool&) { i.numText = "200,000"; },
       "最高可卖1000股", "Max. close 1000 shares"},
      {"above the largest quantity, which is smaller",
       [](auto&, CheckInput& i, bool&) {
         i.numText = "200,000";
         // The text names the smaller bound: with 500000 sellable, the order maximum of 100000 is
         // what limits the sale.
         i.availableCount = 500000;
       },
       "最高可卖100000股", "Max. close 100000 shares"},
      {"amount above the limit",
       [](auto&, CheckInput& i, bool&) {
         // 500 times 2,100 is 1,050,000, over the limit of 1,000,000. The quantity also exceeds
         // the holding of 50, which shows that the amount is checked before the holding.
         i.priceText = "500";
         i.numText = "2,100";
         i.availableCount = 50;
       },
       "委托金额高于最高限额1000000", "The commission amount is higher than the maximum limit 1000000"},
      {"holding below the minimum, not all of it",
       [](auto&, CheckInput& i, bool&) {
         // A holding under the minimum of 100 can be sold as a whole, so 40 of 50 is refused and
         // the text asks for 50.
         i.availableCount = 50;
         i.numText = "40";
       },
       "数量需为50", "Quantity needs to be 50"},
      {"above the sellable quantity", [](auto&, CheckInput& i, bool&) { i.numText = "1,100"; }, "最高可卖1000股",
       "Max. close 1000 shares"},
      {"STAR below its minimum",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         // Stock type 5 selects the wording for the STAR market; the minimum itself still comes
         // from the rules.
         r.stockType = 5;
         r.minValue = 200;
         i.numText = "150";
       },
       "科创板最低委托200股", "STAR Market entrusted 200 shares"},
      {"below the minimum", [](auto&, CheckInput& i, bool&) { i.numText = "50"; }, "最低委托100股",
       "Min. entrusted 100 shares"},
      {"hand of 0", [](MinChangeInfo& r, auto&, bool&) { r.handsnum = 0; }, "股票配置信息错误，请联系客户经理",
       "股票配置信息错误，请联系客户经理"},
      {"odd holding, odd quantity",
       [](auto&, CheckInput& i, bool&) {
         // 250 contains an odd lot of 50, and 150 is no multiple of 100. With a holding of whole
         // hands the same 150 gets the plain multiple-of-100 text instead.
         i.availableCount = 250;
         i.numText = "150";
       },
       "零股只可在持仓少于100时报单", "Fractional shares can only be held on positions less than 100 time bill"},
      {"not whole hands", [](auto&, CheckInput& i, bool&) { i.numText = "150"; }, "数量需为100的整数倍",
       "Quantity needs to be integer multiple of 100"},
  };
  runTable(cases, &SellManager::sellOrderJudge);
}

TEST_F(SellCheckTest, EdgeCasesAndGuardedInputs) {
  const std::vector<CheckCase> cases = {
      {"the whole holding below the minimum",
       [](auto&, CheckInput& i, bool&) {
         // Selling all 50 is accepted although it is below the minimum of 100.
         i.availableCount = 50;
         i.numText = "50";
       },
       "-", "-"},
      {"odd holding, whole hands",
       [](auto&, CheckInput& i, bool&) {
         // Whole hands may be sold out of an odd holding, leaving 50 behind.
         i.availableCount = 250;
         i.numText = "200";
       },
       "-", "-"},
      {"odd holding with lending rights",
       [](auto&, CheckInput& i, bool&) {
         // With rqstate 1 the odd-lot text no longer applies and the plain whole-hands rule
         // answers.
         i.rqstate = 1;
         i.availableCount = 250;
         i.numText = "150";
       },
       "数量需为100的整数倍", "Quantity needs to be integer multiple of 100"},
      {"odd holding with lending rights, the odd lot itself",
       [](auto&, CheckInput& i, bool&) {
         i.rqstate = 1;
         i.availableCount = 250;
         i.numText = "250";
       },
       "数量需为100的整数倍", "Quantity needs to be integer multiple of 100"},
      {"STAR 250: no hand rule",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         r.stockType = 5;
         r.minValue = 200;
         // A hand of 0 is a configuration error for other stocks; here it must not matter, as no
         // hand rule applies.
         r.handsnum = 0;
         i.numText = "250";
       },
       "-", "-"},
      {"a limit sell of 0.004 at two decimals", [](auto&, CheckInput& i, bool&) { i.priceText = "0.004"; },
       "交易价格不能为0", "The price cannot be 0"},
      {"a market sell at a 0 level is not a limit price",
       [](auto&, CheckInput& i, bool&) {
         // Price index 1 makes this a market sell, so neither the typed price nor a level of 0 may
         // trigger the zero-price refusal.
         i.priceIndex = 1;
         i.rivalPrice1 = 0;
       },
       "-", "-"},
      {"a quantity of 0 with a 0 minimum",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         // A minimum of 0 would let a quantity of 0 through the minimum check, so it has to be
         // caught earlier, as a missing quantity.
         r.minValue = 0;
         i.numText = "0";
       },
       "请输入交易数量", "Please enter the quantity"},
      {"a quantity beyond 64 bits", [](auto&, CheckInput& i, bool&) { i.numText = "99999999999999999999"; },
       "最高可卖1000股", "Max. close 1000 shares"},
      {"a quantity beyond 32 bits, everything allowed",
       [](MinChangeInfo& r, CheckInput& i, bool&) {
         // The limits are raised so that none of them stops the order: 4294967396 is below both
         // 8000000000 and 9000000000. It is 2^32 + 100, which would turn into a harmless-looking
         // 100 in 32 bits, so it is refused for its size alone.
         r.maxvalue = 9000000000;
         r.maxNum = 9000000000000;
         i.availableCount = 8000000000;
         i.numText = "4294967396";
       },
       "最高可卖8000000000股", "Max. close 8000000000 shares"},
      {"a quantity text that is no integer", [](auto&, CheckInput& i, bool&) { i.numText = "1e3"; }, "请输入交易数量",
       "Please enter the quantity"},
  };
  runTable(cases, &SellManager::sellOrderJudge);
}

TEST_F(SellCheckTest, AlgorithmicSellsOnlyNeedTheirTriggerPrice) {
  // Index 3 requires a trigger price and index 1 does not. An unreadable start time is no reason
  // to refuse here.
  input.tradeTypeIndex = 3;
  EXPECT_EQ(SellManager::sellAlgoJudge(input), (Refusal{"请输入触发价", {}, true}));
  input.triggerPriceText = QStringLiteral("10.5");
  input.startTime = QStringLiteral("garbage");
  EXPECT_FALSE(SellManager::sellAlgoJudge(input));
  input.tradeTypeIndex = 1;
  input.triggerPriceText.clear();
  EXPECT_FALSE(SellManager::sellAlgoJudge(input));
}
