/*
 * Drives the buy and sell controllers without widgets, over recorded service calls that a test
 * answers when and in the order it likes. Taking a security asks for its rules and its snapshot
 * separately; the starting quantity and ratio come from the first reply, the price from the
 * second, and the buyable or sellable figures combine them with the wallet or the position. Edits,
 * steps, fractions and pushes then act on that state. Requests are appended to rulesCalls and
 * formTicks, so an index tells which choice or reload a reply belongs to.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/trade/resp_unit_asset.h"

// Taking a security, the figures that follow it, quotes, edits and steps.
class TradeFormLogicTest : public TradeFormFixture {
 protected:
  const QString hk = QStringLiteral("00700_XHKG");
  const QString ashare = QStringLiteral("600000_XSHG");
  const QString us = QStringLiteral("F_XNYS");  // stock type 6
};

TEST_F(TradeFormLogicTest, TakingASecurityLoadsRulesAndSnapshotAndSetsTheStartingFigures) {
  state->stockUnitAssetInfoWallet.fycash = 10000;
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  buy->clickStock(hk);
  // Both requests are out before either is answered, so neither waits for the other. The size is
  // asserted because the next line indexes into the list.
  ASSERT_EQ(rulesCalls.size(), 1);
  EXPECT_EQ(rulesCalls[0].stockId, stock(hk)->id);
  ASSERT_EQ(formTicks.size(), 1);
  EXPECT_EQ(formTicks[0].innerCode, hk);
  EXPECT_EQ(formTicks[0].businType, 5);
  EXPECT_EQ(chartClicks, QStringList{hk});
  EXPECT_EQ(s->scaleCount, 3);

  // The rules alone fill the starting quantity and the ratio; 0.125 is held as the percentage
  // 12.5.
  rulesCalls[0].ok(rulesOf(1000, 1000, 1000000, 0.125));
  EXPECT_EQ(s->tradeNumVC->text(), "1,000");
  EXPECT_DOUBLE_EQ(s->marginRatio, 12.5);
  EXPECT_EQ(s->canBuyCount, 0) << "no price yet";

  // The price was the last thing missing, so the count and the deposit, 1000 × 2.5 × 0.125 =
  // 312.5, appear with this reply.
  formTicks[0].success(tickReply({snapshot(hk, 2.5)}));
  EXPECT_EQ(s->tradePriceVC->text(), "2.500");
  EXPECT_EQ(s->cfPriceVC->text(), "2.500");
  EXPECT_DOUBLE_EQ(s->rivalPrice1, 2.51);
  EXPECT_DOUBLE_EQ(s->rivalPrice2, 2.52);
  EXPECT_EQ(s->stockCodeVC->text(), stock(hk)->name);
  EXPECT_TRUE(s->showStockCode);
  EXPECT_EQ(s->canBuyCount, 32000);  // 10000 / 0.125 / 2.5
  EXPECT_DOUBLE_EQ(s->depositAmount, 1000 * 2.5 * 0.125);
  EXPECT_EQ(s->currency, "HKD");
}

TEST_F(TradeFormLogicTest, SnapshotDecimalsEmptyLastPriceAndRivalPrices) {
  state->stockUnitAssetInfoWallet.fycash = 100000;
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();

  // An A share of stock type 6 takes 3 decimals.
  stock(us)->type = 3;
  // 1.2346 tells rounding from cutting off: at 3 decimals it must give 1.235, not 1.234.
  choose(buy, us, rulesOf(100, 100), 1.2346);
  EXPECT_EQ(s->scaleCount, 3);
  EXPECT_EQ(s->tradePriceVC->text(), "1.235");

  // Last price 0: both price fields empty, no affordable quantity.
  buy->clickStock(ashare);
  // last() is the request this click has just made; those of the earlier choice are still in the
  // list.
  rulesCalls.last().ok(rulesOf(100, 100));
  formTicks.last().success(tickReply({snapshot(ashare, 0)}));
  EXPECT_EQ(s->scaleCount, 2);
  EXPECT_EQ(s->tradePriceVC->text(), "");
  EXPECT_EQ(s->cfPriceVC->text(), "");
  EXPECT_EQ(s->canBuyCount, 0);

  // One ask level: both rival prices are the last price.
  buy->clickStock(hk);
  rulesCalls.last().ok(rulesOf(100, 100));
  // The single ask of 3.3 is not used, not even for the first rival price.
  formTicks.last().success(tickReply({snapshot(hk, 3.21, {3.3})}));
  EXPECT_DOUBLE_EQ(s->rivalPrice1, 3.21);
  EXPECT_DOUBLE_EQ(s->rivalPrice2, 3.21);
}

TEST_F(TradeFormLogicTest, SnapshotEntriesOnlyGoIntoTheirOwnRecord) {
  TradeBuyLogic* buy = startBuy();
  buy->clickStock(hk);
  // The other security's entry comes first, so taking the first entry instead of matching on
  // innerCode would put 9.99 in the price field.
  formTicks[0].success(tickReply({snapshot(ashare, 9.99), snapshot(hk, 4.2)}));
  EXPECT_DOUBLE_EQ(stock(hk)->lastPrice, 4.2);
  EXPECT_DOUBLE_EQ(stock(ashare)->lastPrice, 0) << "another security's shared record was written";
  EXPECT_EQ(buy->state()->tradePriceVC->text(), "4.200");
}

TEST_F(TradeFormLogicTest, QuotesMoveTheBookButNotThePricesOrFigures) {
  state->stockUnitAssetInfoWallet.fycash = 10000;
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  choose(buy, hk, rulesOf(100, 100), 2.5);
  // 4,000 at the price of 2.5. At the pushed 2.8 it would be 3571, cut to 3,500, so a
  // recomputation could not go unnoticed.
  const qint64 count = s->canBuyCount;
  int books = 0;
  // The connection ends with this object. Being declared after books it is destroyed first, so the
  // lambda cannot be called once the counter it refers to is gone.
  QObject listener;
  QObject::connect(buy, &TradeFormLogic::bookChanged, &listener, [&] { ++books; });

  YsHqInfo q = quote(hk, 2.8, 0.3);
  q.qAskPrice = {2.81, 2.82};
  q.qAskQty = {1000, 2000};
  pushQuote(q);
  EXPECT_EQ(books, 1);
  EXPECT_DOUBLE_EQ(stock(hk)->lastPrice, 2.8);
  EXPECT_DOUBLE_EQ(stock(hk)->askPrices.value(0), 2.81);
  EXPECT_EQ(s->tradePriceVC->text(), "2.500");
  EXPECT_DOUBLE_EQ(s->rivalPrice1, 2.51);
  EXPECT_EQ(s->canBuyCount, count);

  // A quote for a security the form has not taken neither signals a change of the book nor gets
  // into that security's shared record.
  pushQuote(quote(ashare, 7, 1));
  EXPECT_EQ(books, 1);
  EXPECT_DOUBLE_EQ(stock(ashare)->lastPrice, 0);
}

TEST_F(TradeFormLogicTest, RepliesForAnEarlierChoiceAreDropped) {
  state->stockUnitAssetInfoWallet.fycash = 10000;
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  buy->clickStock(hk);  // A's replies are held
  // The second choice is answered in full while the requests of the first, at index 0, stay open.
  // Its buyable count is 10000 / 0.5 / 10 = 2,000.
  choose(buy, ashare, rulesOf(100, 100, 1000000, 0.5, QStringLiteral("CNY")), 10);
  const QString price = s->tradePriceVC->text();
  const qint64 count = s->canBuyCount;

  // The late values differ from the standing ones: a lot of 1,000 against 100, HKD against CNY, a
  // price of 2.5 against 10. One that got through would show, and the late error must not reach
  // the toast either.
  rulesCalls[0].ok(rulesOf(1000, 1000, 5000, 0.9, QStringLiteral("HKD")));
  formTicks[0].success(tickReply({snapshot(hk, 2.5)}));
  formTicks[0].error(BaseResponse(QStringLiteral("500"), QStringLiteral("迟到的错误")));
  EXPECT_EQ(s->stockInfo, stock(ashare));
  EXPECT_EQ(s->changeModel->handsnum, 100);
  EXPECT_EQ(s->currency, "CNY");
  EXPECT_EQ(s->tradePriceVC->text(), price);
  EXPECT_EQ(s->tradeNumVC->text(), "100");
  EXPECT_EQ(s->canBuyCount, count);
  EXPECT_EQ(s->stockCodeVC->text(), stock(ashare)->name);
  EXPECT_TRUE(toast.texts.isEmpty());
}

TEST_F(TradeFormLogicTest, ANewChoiceForgetsThePreviousRulesAndAFailedLoadLeavesNone) {
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  choose(buy, hk, rulesOf(1000, 1000), 2.5);
  buy->clickStock(ashare);
  // The old rules go at the click and not when new ones arrive, so hk's lot cannot be applied to
  // the next security in between.
  EXPECT_FALSE(s->changeModel);
  EXPECT_EQ(s->tradePriceVC->text(), "");
  rulesCalls.last().error(BaseResponse(QStringLiteral("999999"), QStringLiteral("未知错误")));
  EXPECT_EQ(toast.texts, QStringList{"未知错误"});
  // With a price typed in, it is the missing rules and not an empty price field that stop the
  // submit.
  s->tradePriceVC->setText(QStringLiteral("10.00"));
  buy->submit();
  drainEvents();
  EXPECT_EQ(toast.texts.last(), "请选择股票");
  EXPECT_TRUE(confirms.isEmpty());
  buy->switchPartIndex(0);
  EXPECT_EQ(toast.texts.last(), "请选择股票");
}

TEST_F(TradeFormLogicTest, ASecurityOutsideTheUniverseIsNotTaken) {
  TradeBuyLogic* buy = startBuy();
  choose(buy, hk, rulesOf(1000, 1000), 2.5);
  // This record is not in the stock list, and handing it over with the click does not make it
  // acceptable. The second click passes a code alone. Both leave hk taken and ask for no rules.
  auto stray = std::make_shared<StockInfo>(QStringLiteral("X"), 1, QStringLiteral("X_XNAS"), QStringLiteral("105"),
                                           QStringLiteral("外"), 2);
  buy->clickStock(stray->innerCode, stray);
  buy->clickStock(QStringLiteral("NOPE"));
  EXPECT_EQ(buy->stock(), stock(hk));
  EXPECT_EQ(rulesCalls.size(), 1);
  EXPECT_EQ(toast.texts, QStringList({"请选择股票", "请选择股票"}));
}

TEST_F(TradeFormLogicTest, BuyEditsFormatTheQuantityAndRecomputeOnDecimalPrices) {
  state->stockUnitAssetInfoWallet.fycash = 10000;
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  choose(buy, hk, rulesOf(100, 100, 1000000, 0.5), 2.5);

  // Everything but the digits is dropped before grouping, so 12a3,4 becomes 1234 and then 1,234. A
  // text without digits becomes empty and counts as 0.
  buy->numberChange(QStringLiteral("12a3,4"));
  EXPECT_EQ(s->tradeNumVC->text(), "1,234");
  EXPECT_DOUBLE_EQ(s->depositAmount, 1234 * 2.5 * 0.5);
  buy->numberChange(QStringLiteral(","));
  EXPECT_EQ(s->tradeNumVC->text(), "");
  EXPECT_DOUBLE_EQ(s->depositAmount, 0);

  // Texts set straight into the fields recompute as well, without numberChange: 10000 / 0.5 / 5 =
  // 4,000 to buy and 1000 × 5 × 0.5 = 2,500 of margin.
  s->tradeNumVC->setText(QStringLiteral("1,000"));
  s->tradePriceVC->setText(QStringLiteral("5"));
  EXPECT_EQ(s->canBuyCount, 4000);
  EXPECT_DOUBLE_EQ(s->depositAmount, 2500);
  // A price that is no number can buy nothing and holds no margin.
  for (const char* notANumber : {"1.2.3", ".", ""}) {
    // A valid price goes in first, so the zeros below come from this text and not from the pass
    // before.
    s->tradePriceVC->setText(QStringLiteral("5"));
    s->tradePriceVC->setText(QString::fromLatin1(notANumber));
    EXPECT_EQ(s->canBuyCount, 0) << notANumber;
    EXPECT_DOUBLE_EQ(s->depositAmount, 0) << notANumber;
  }

  // A price taken from the book recomputes like a typed one: 10000 / 0.5 / 2 = 10,000.
  buy->takeBookPrice(QStringLiteral("2.000"));
  EXPECT_EQ(s->tradePriceVC->text(), "2.000");
  EXPECT_EQ(s->canBuyCount, 10000);
}

TEST_F(TradeFormLogicTest, SellFiguresFollowThePositionAndTheRules) {
  StockPositionInfo held;
  held.innerCode = hk;
  held.availableCount = 300;
  state->positionMap.putIfAbsent(held);
  TradeSellLogic* sell = startSell();
  TradeSellState* s = sell->state();
  MinChangeInfo rules = rulesOf(100, 100, 100000);
  // The sellable count is the position's 300 plus these 200, hence the 500 below.
  rules.kynum = 200;
  choose(sell, hk, rules, 2.5);
  EXPECT_EQ(s->availableCount, 500);
  EXPECT_EQ(s->kynum, 200);
  EXPECT_EQ(s->tradeNumVC->text(), "100");
  EXPECT_EQ(s->tradePriceVC->text(), "2.500");
  EXPECT_DOUBLE_EQ(s->sellAmount, 100 * 2.5);

  // 1,234 is more than the 500 that can be sold, and it stays: typing is not capped by the
  // sellable count.
  sell->numberChange(QStringLiteral("1234"));
  EXPECT_EQ(s->tradeNumVC->text(), "1,234");
  EXPECT_DOUBLE_EQ(s->sellAmount, 1234 * 2.5);
  s->tradePriceVC->setText(QStringLiteral("."));
  EXPECT_DOUBLE_EQ(s->sellAmount, 0);

  // A positions refresh keeps the typed quantity and takes the new position.
  state->positionMap.find(hk)->availableCount = 700;
  // The push zeroes the figures and asks for the rules again. The position's new 700 is counted,
  // together with the 200, only when they are back.
  pushRefresh(SocketPushes::Push::kPositionRefreshOver);
  ASSERT_EQ(rulesCalls.size(), 2);
  EXPECT_EQ(s->availableCount, 0) << "figures read 0 while the rules reload";
  rulesCalls[1].ok(rules);
  EXPECT_EQ(s->availableCount, 900);
  EXPECT_EQ(s->tradeNumVC->text(), "1,234");

  // "全仓" of the sellable quantity.
  sell->switchPartIndex(0);
  EXPECT_EQ(s->tradeNumVC->text(), "900");
  EXPECT_EQ(s->partIndex, 0);
}

TEST_F(TradeFormLogicTest, APositionsRefreshWithoutASecurityOnlyZeroesTheFigures) {
  TradeSellLogic* sell = startSell();
  // A planted 5 makes the reset to 0 visible; with no security taken there are no rules to ask
  // for.
  sell->state()->availableCount = 5;
  pushRefresh(SocketPushes::Push::kPositionRefreshOver);
  EXPECT_EQ(sell->state()->availableCount, 0);
  EXPECT_TRUE(rulesCalls.isEmpty());
}

TEST_F(TradeFormLogicTest, AMarginRatePushReloadsBothFormsKeepingTheTypedQuantity) {
  state->stockUnitAssetInfoWallet.fycash = 10000;
  TradeBuyLogic* buy = startBuy();
  TradeSellLogic* sell = startSell();
  choose(buy, hk, rulesOf(100, 100, 1000000, 0.5), 2.5);
  choose(sell, hk, rulesOf(100, 100), 2.5);
  buy->numberChange(QStringLiteral("300"));
  sell->numberChange(QStringLiteral("200"));
  pushRefresh(SocketPushes::Push::kMarginRate);
  // Two requests come from the choices and two from the push, the buy form's at index 2 and the
  // sell form's at 3.
  ASSERT_EQ(rulesCalls.size(), 4);
  // Halving the rate doubles the count from 8,000 to 10000 / 0.25 / 2.5 = 16,000, and the margin
  // for the typed 300 becomes 187.5.
  rulesCalls[2].ok(rulesOf(100, 100, 1000000, 0.25));
  rulesCalls[3].ok(rulesOf(100, 100));
  EXPECT_DOUBLE_EQ(buy->state()->marginRatio, 25);
  EXPECT_EQ(buy->state()->canBuyCount, 16000);
  EXPECT_DOUBLE_EQ(buy->state()->depositAmount, 300 * 2.5 * 0.25);
  EXPECT_EQ(buy->state()->tradeNumVC->text(), "300");
  EXPECT_EQ(sell->state()->tradeNumVC->text(), "200");
}

TEST_F(TradeFormLogicTest, StepsMoveByATickAndAHandAndRecompute) {
  state->stockUnitAssetInfoWallet.fycash = 10000;
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  choose(buy, hk, rulesOf(100, 100, 1000000, 1), 2.5);
  buy->pricePlusOrReduce(true);
  EXPECT_EQ(s->tradePriceVC->text(), "2.510");
  // The count is cut down to whole lots of 100, so 3984 gives 3,900.
  EXPECT_EQ(s->canBuyCount, 3900);  // 10000 / 2.51 = 3984
  buy->numberPlusOrReduce(true);
  EXPECT_EQ(s->tradeNumVC->text(), "200");
  EXPECT_DOUBLE_EQ(s->depositAmount, 200 * 2.51);

  // Index 2 is a third: 3,900 / 3 = 1,300.
  buy->switchPartIndex(2);
  EXPECT_EQ(s->tradeNumVC->text(), "1,300");
  EXPECT_EQ(s->partIndex, 2);
}

// The wallet moves under a standing form: the main window reads the units
// again, reads the positions again, a held security's quote comes. Each time
// the buyable quantity is worked out again at the price the form shows (a
// quote moves neither the price nor the figure by itself), and the fractions
// divide the new figure.
TEST_F(TradeFormLogicTest, TheBuyableQuantityFollowsTheWalletAtTheShownPrice) {
  // With both rates at 1 no conversion shifts the HKD figures below.
  for (const char* name : {"RATE_CNH_HKD_STOCK_SELL", "RATE_USD_HKD_STOCK_SELL"})
    splash.rateMaps.putIfAbsent(QString::fromLatin1(name), RateInfo{QString::fromLatin1(name), QStringLiteral("1")});
  // Replays a read of the units with a single HKD unit holding the given cash, through the same
  // entry point each time.
  const auto readUnits = [this](double realcash) {
    UnitAssetInfo hkd = UnitAssetInfo::fromEmpty(QStringLiteral("HKD"));
    hkd.unitid = 2001;
    hkd.realcash = realcash;
    RespUnitAsset reply;
    reply.data = {hkd};
    logic->applyUnitAsset(reply);
  };
  readUnits(20000);
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  choose(buy, hk, rulesOf(100, 100, 1000000, 0.5), 2.5);
  EXPECT_EQ(s->canBuyCount, 16000);  // 20000 / 0.5 / 2.5

  // 1,000 of the form's own security held at 2.5: its margin, 1,250, is no longer free.
  StockPositionInfo held;
  held.innerCode = hk;
  held.currency = QStringLiteral("HKD");
  held.openType = 1;
  // Paid price and current price are equal, so there is no gain or loss yet and only the margin
  // comes off the cash.
  held.avgPrice = 2.5;
  held.holdCount = 1000;
  held.currentPrice = 2.5;
  held.marginRate = 0.5;
  RespStockPositionList positions;
  positions.data = {held};
  logic->applyPositionList(positions, false);
  EXPECT_EQ(s->canBuyCount, 15000);  // 18750 / 0.5 / 2.5

  // It falls to 2.0: 500 lost, 1,000 of margin; the form's price stays 2.5.
  pushQuote(quote(hk, 2.0, -0.5));
  // The main logic gets the same quote, which revalues the held position: 20000 - 500 - 1000 =
  // 18500. Divided by the quote's 2.0 instead of the form's 2.5 the count would be 18,500 and not
  // 14,800.
  logic->onMarket(quote(hk, 2.0, -0.5));
  EXPECT_EQ(s->tradePriceVC->text(), "2.500");
  EXPECT_EQ(s->canBuyCount, 14800);  // 18500 / 0.5 / 2.5

  // A fill elsewhere took cash: the units read again.
  readUnits(10000);
  // The loss and the margin of the held position still count against the new cash: 10000 - 500 -
  // 1000 = 8500.
  EXPECT_EQ(s->canBuyCount, 6800);  // 8500 / 0.5 / 2.5
  buy->switchPartIndex(1);
  EXPECT_EQ(s->tradeNumVC->text(), "3,400");

  // An accepted order clears the form: the figure stays 0 until a security is taken again.
  submitAndConfirm(buy);
  ASSERT_EQ(sent.size(), 1);
  sent[0].handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(s->canBuyCount, 0);
  // More cash alone does not bring the figure back, since the cleared form has no price to divide
  // by.
  readUnits(30000);
  EXPECT_EQ(s->canBuyCount, 0);
}
