/*
 * Drives the buy and sell form controllers through algorithmic orders by playing the user and the
 * server by hand. A typical test calls ready() to take a security and an order type, enters a
 * quantity, submits, and then runs the callbacks that the base fixture recorded in lists such as
 * confirms, numWarns and algoSent. Nothing moves on until a test runs such a callback, so the
 * state between two steps can be checked as well. Refresh signals arrive through the event queue,
 * which is why drainEvents() comes before their counters are read.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "utils/eventbus/trade_changes.h"

#include <QDateTime>

// The algorithmic orders of both forms: the switch, the choosers, the window
// and its picker, the checks, the confirm dialog, the request and its outcome.
// The clock stands at 10:00:20 on 2026-03-05 (a Thursday) unless a test moves it.
class TradeFormAlgoTest : public TradeFormFixture {
 protected:
  // The base set-up runs first because the lines after it overwrite what it prepared. The wallet
  // gets 1e12 so that cash does not limit the largest order here, 100,000,000 shares at about
  // 10.5, or roughly 1.05e9.
  void SetUp() override {
    TradeFormFixture::SetUp();
    clock.advanceTo(at(10, 0, 20));
    formUser.algorithmState = 1;
    state->stockUnitAssetInfoWallet.fycash = 1e12;
    // A Hong Kong security whose id the request must carry as "name".
    hk812 = std::make_shared<StockInfo>(QStringLiteral("00812"), 812, QStringLiteral("00812_XHKG"),
                                        QStringLiteral("103"), QStringLiteral("港八一二"), 1);
    // The form's universe service looks securities up in this map, so hk812 has to be in it before
    // a test can choose it by its inner code.
    splash.stockListMaps.putIfAbsent(hk812->innerCode, hk812);
    // Counts the refresh signals instead of reloading a page. Accepted orders and orders of
    // unknown outcome must raise it, and refused ones must not.
    refreshes =
        TradeChanges::on(&context, TradeChanges::Signal::kRefreshAlgorithmPage, [this] { ++algorithmPageRefreshes; });
  }

  // Gives local time in milliseconds since the epoch, the unit the test clock is advanced to. The
  // day is the same one that today() writes, so clock and window texts agree.
  static qint64 at(int hour, int minute, int second = 0) {
    return QDateTime(QDate(2026, 3, 5), QTime(hour, minute, second)).toMSecsSinceEpoch();
  }
  // Builds the minute-precision text in which the form state keeps its window, so today("10:03")
  // compares equal to a stored start time.
  static QString today(const char* hhmm) { return QStringLiteral("2026-03-05 ") + QLatin1String(hhmm); }

  // The form with hk812 at 10.50 (hand 100, room for very large orders), in `type`.
  template <class Logic>
  Logic* ready(Logic* form, int type) {
    // The maximum of 1,000,000,000 and the raised maxNum keep the ordinary quantity rules from
    // stopping a large order before the sub-order limit is reached.
    MinChangeInfo rules = rulesOf(100, 100, 1000000000);
    rules.maxNum = 10000000000000;
    // The security is taken before the type, so the window that chooseTradeType() fills in is
    // already that of hk812's market and ends at 15:55. The type choice also asks for the
    // configuration, which leaves this form's request as the last entry of algoConfigCalls.
    choose(form, hk812->innerCode, rules, 10.5);
    form->chooseTradeType(type);
    return form;
  }
  // The tests add the holding before the sell form starts or takes the security, so it is in place
  // when the sellable quantity is worked out.
  void holdHk812(qint64 available) {
    StockPositionInfo held;
    held.innerCode = hk812->innerCode;
    held.availableCount = available;
    state->positionMap.putIfAbsent(held);
  }
  // Comparing the raw text pins more than the values: the order of the keys, which numbers are
  // quoted, and that unused fields are sent as null.
  static QString body(const ReqAlgoOrder& request) { return QString::fromUtf8(request.toJson().toJson()); }
  // A TWAP sell of 1,000 hk812 at 10.500 sent and waiting for its answer.
  TradeSellLogic* sellSent() {
    // The holding of 5,000 leaves room for the 1,000 sold. The price is not typed: it comes from
    // the snapshot's last price of 10.5.
    holdHk812(5000);
    TradeSellLogic* sell = ready(startSell(), 1);
    sell->numberChange(QStringLiteral("1000"));
    submitAndConfirm(sell);
    // A fatal ASSERT cannot be used in a function that returns a value, so this check does not
    // stop the test. Callers assert the size again before they index algoSent.
    EXPECT_EQ(algoSent.size(), 1);
    return sell;
  }

  StockRef hk812;
  // Kept as a member so that the subscription made in SetUp() lasts through the test body.
  EventSubscription refreshes;
  int algorithmPageRefreshes = 0;
};

// --- the switch -----------------------------------------------------------------

TEST_F(TradeFormAlgoTest, WithoutAlgorithmicTradingTheOrderTypeOpensNothingUntilTheSwitchTurnsItOn) {
  // Set before startBuy(), because the controller reads the user while it starts. The value 2
  // counts as off and 1 as on.
  formUser.algorithmState = 2;
  TradeBuyLogic* buy = startBuy();
  EXPECT_FALSE(buy->state()->algorithmEnabled);
  buy->selectTradeType(&context);
  EXPECT_TRUE(choiceLists.isEmpty());

  // Changing the stored user does not reach the form by itself; the signal makes it read the user
  // again, and draining the queue delivers that signal.
  formUser.algorithmState = 1;
  // The three indexes are made non-zero first, since a reset to 0 could not be seen otherwise.
  buy->state()->priceIndex = buy->state()->marketIndex = buy->state()->conditionIndex = 1;
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  drainEvents();
  EXPECT_TRUE(buy->state()->algorithmEnabled);
  EXPECT_EQ(buy->state()->priceIndex, 0);
  EXPECT_EQ(buy->state()->marketIndex, 0);
  EXPECT_EQ(buy->state()->conditionIndex, 0);
  buy->selectTradeType(&context);
  ASSERT_EQ(choiceLists.size(), 1);
  EXPECT_EQ(choiceLists[0].anchor, &context);
  // The list's height follows its entries at 30 each: four order types give 120, and the two-entry
  // choosers below give 60.
  EXPECT_EQ(choiceLists[0].place, QRect(100, 26, 200, 120));
  EXPECT_EQ(choiceLists[0].texts, QStringList({"限价单", "TWAP", "VWAP", "Trigger"}));
}

TEST_F(TradeFormAlgoTest, AMissingUserOrValueCountsAsOffAndTheSwitchBringsBackTheLimitOrder) {
  // An empty value stands beside 2 as a second way of being off: only an explicit 1 turns the
  // types on.
  formUser.algorithmState.reset();
  TradeSellLogic* sell = startSell();
  EXPECT_FALSE(sell->state()->algorithmEnabled);
  formUser.algorithmState = 1;
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  drainEvents();
  // Trigger is chosen while the switch is on, so turning it off has to bring the index from 3 back
  // to 0. Otherwise the form would stay in a type it no longer offers.
  sell->chooseTradeType(3);
  formUser.algorithmState = 2;
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  drainEvents();
  EXPECT_FALSE(sell->state()->algorithmEnabled);
  EXPECT_EQ(sell->state()->tradeTypeIndex, 0);
}

// --- the choosers -----------------------------------------------------------------

TEST_F(TradeFormAlgoTest, TwapWithoutASecurityTakesTheAShareWindowAndAsksForTheConfiguration) {
  TradeBuyLogic* buy = startBuy();
  buy->chooseTradeType(1);
  // This points at the live state and is no copy, so the later checks through it see what the
  // callbacks change.
  const TradeBuyState* s = buy->state();
  EXPECT_EQ(s->tradeTypeIndex, 1);
  // With the clock at 10:00:20 the default start is 10:03, the seconds being dropped. Without a
  // security the end is 14:55, five minutes before the A-share close at 15:00.
  EXPECT_EQ(s->startTime, today("10:03"));
  EXPECT_EQ(s->endTime, today("14:55"));
  EXPECT_EQ(s->priceIndex, 0);
  EXPECT_EQ(algoConfigCalls.size(), 1);

  buy->selectPriceType(&context);
  ASSERT_EQ(choiceLists.size(), 1);
  EXPECT_EQ(choiceLists[0].place, QRect(100, 26, 200, 60));
  EXPECT_EQ(choiceLists[0].texts, QStringList({"限价", "市价"}));
  // Running the recorded callback is what a click on the second entry does. The index goes
  // straight into the state, so the order of the texts and the meaning of the indexes must stay in
  // step.
  choiceLists[0].onChoice(1);
  EXPECT_EQ(s->priceIndex, 1);
  buy->selectMarketType(&context);
  ASSERT_EQ(choiceLists.size(), 2);
  EXPECT_EQ(choiceLists[1].place, QRect(100, 26, 200, 60));
  EXPECT_EQ(choiceLists[1].texts, QStringList({"对手一档", "对手二档"}));
  choiceLists[1].onChoice(1);
  EXPECT_EQ(s->marketIndex, 1);
}

TEST_F(TradeFormAlgoTest, TriggerHasTheConditionChooserAndAPriceTypeThatDoesNotOpen) {
  TradeSellLogic* sell = startSell();
  sell->chooseTradeType(3);
  // Both calls must leave the recorder empty: in the Trigger type the price type does not open,
  // and neither does the market level chooser.
  sell->selectPriceType(&context);
  sell->selectMarketType(&context);
  EXPECT_TRUE(choiceLists.isEmpty());
  sell->selectConditionType(&context);
  ASSERT_EQ(choiceLists.size(), 1);
  // This chooser is half as wide as the others, 100 instead of 200, with the same 30 for each of
  // its four entries.
  EXPECT_EQ(choiceLists[0].place, QRect(100, 26, 100, 120));
  EXPECT_EQ(choiceLists[0].texts, QStringList({"大于", "大于等于", "小于", "小于等于"}));
  choiceLists[0].onChoice(3);
  EXPECT_EQ(sell->state()->conditionIndex, 3);
}

TEST_F(TradeFormAlgoTest, EveryTypeChoiceResetsTheOtherChoosersAndTheLimitOrderKeepsTheWindow) {
  TradeBuyLogic* buy = startBuy();
  TradeBuyState* s = buy->state();
  buy->chooseTradeType(1);
  // Values that differ from the defaults are planted first. The type chosen next is the one
  // already active, so the test also shows that choosing the same type again is not skipped.
  s->priceIndex = s->marketIndex = s->conditionIndex = 1;
  s->startTime = today("11:00");
  buy->chooseTradeType(1);
  EXPECT_EQ(s->priceIndex, 0);
  EXPECT_EQ(s->marketIndex, 0);
  EXPECT_EQ(s->conditionIndex, 0);
  EXPECT_EQ(s->startTime, today("10:03")) << "the default window again";

  s->startTime = today("11:00");
  buy->chooseTradeType(0);
  EXPECT_EQ(s->tradeTypeIndex, 0);
  // The three choices 1, 1 and 0 make three requests.
  EXPECT_EQ(algoConfigCalls.size(), 3) << "asked on every choice, the limit order included";
  // The limit order's default window is computed but not shown; it is the A-share one.
  EXPECT_EQ(s->startTime, today("10:03"));
  EXPECT_EQ(s->endTime, today("14:55"));
}

TEST_F(TradeFormAlgoTest, TheLastConfigurationReplyWinsAndAFailureKeepsIt) {
  TradeBuyLogic* buy = startBuy();
  buy->chooseTradeType(1);
  buy->chooseTradeType(2);
  ASSERT_EQ(algoConfigCalls.size(), 2);
  AlgoTimeInfo second;
  second.twapNumLimit = QStringLiteral("500");
  AlgoTimeInfo first;
  first.twapNumLimit = QStringLiteral("700");
  // The replies are run in the reverse order of the requests. The one that arrives last is kept,
  // here the 700 of the first request, and not the one that was asked for last.
  algoConfigCalls[1](second);
  algoConfigCalls[0](first);
  EXPECT_EQ(buy->state()->algoTimeInfo, first);
  // The third request is left unanswered, so the limits already received have to survive the new
  // choice.
  buy->chooseTradeType(3);  // never answered: a failure
  EXPECT_EQ(buy->state()->algoTimeInfo, first);
}

TEST_F(TradeFormAlgoTest, TakingASecurityInAnAlgorithmicTypeTakesItsMarketsWindow) {
  TradeBuyLogic* buy = startBuy();
  buy->chooseTradeType(1);
  EXPECT_EQ(buy->state()->endTime, today("14:55"));
  // Only the end moves, from 14:55 to 15:55, because the Hong Kong market closes at 16:00. The
  // start depends on the clock, which has not changed.
  choose(buy, hk812->innerCode, rulesOf(100, 100), 10.5);
  EXPECT_EQ(buy->state()->startTime, today("10:03"));
  EXPECT_EQ(buy->state()->endTime, today("15:55"));
}

TEST_F(TradeFormAlgoTest, AChoiceOutsideTheListChangesNothing) {
  TradeBuyLogic* buy = startBuy();
  // The valid indexes run from 0 to 3 for the types and conditions and from 0 to 1 for the price
  // types, so these are the values just past each end. A refused type must not ask for the
  // configuration either.
  buy->chooseTradeType(4);
  buy->chooseTradeType(-1);
  buy->choosePriceType(2);
  buy->chooseConditionType(4);
  EXPECT_EQ(buy->state()->tradeTypeIndex, 0);
  EXPECT_EQ(buy->state()->priceIndex, 0);
  EXPECT_EQ(buy->state()->conditionIndex, 0);
  EXPECT_TRUE(algoConfigCalls.isEmpty());
}

// --- the time picker --------------------------------------------------------------

TEST_F(TradeFormAlgoTest, APickedTimeIsStoredOnTodayEvenAfterTheEndAndACancelKeepsBoth) {
  TradeBuyLogic* buy = startBuy();
  buy->chooseTradeType(1);
  TradeBuyState* s = buy->state();
  // The end is put before the time about to be picked. The picker stores 10:05 all the same, since
  // the order of the two times is checked on submit and not here.
  s->endTime = today("10:00");
  // 0 opens the picker for the start and 1 for the end. It opens on the time already stored, so
  // the user adjusts the current value.
  buy->showTime(0);
  ASSERT_EQ(timePicks.size(), 1);
  EXPECT_EQ(timePicks[0].initial, QTime(10, 3));
  timePicks[0].done(QTime(10, 5));
  EXPECT_EQ(s->startTime, today("10:05"));
  EXPECT_EQ(s->endTime, today("10:00"));

  buy->showTime(1);
  ASSERT_EQ(timePicks.size(), 2);
  EXPECT_EQ(timePicks[1].initial, QTime(10, 0));
  // An empty optional is how the picker reports a cancel, and both times must then stay as they
  // were.
  timePicks[1].done(std::nullopt);
  EXPECT_EQ(s->startTime, today("10:05"));
  EXPECT_EQ(s->endTime, today("10:00"));
}

// --- request bodies -------------------------------------------------------------

TEST_F(TradeFormAlgoTest, ATwapBuyAtTheSecondLevelPostsItsExactBody) {
  TradeBuyLogic* buy = ready(startBuy(), 1);
  // In a market order the price field of the request carries the level and not an amount: index 1,
  // the second level, is sent as "2", counted from one. The quantity is shown as "12,000" but sent
  // without its separator.
  buy->choosePriceType(1);
  buy->chooseMarketType(1);
  buy->numberChange(QStringLiteral("12000"));
  EXPECT_EQ(buy->state()->tradeNumVC->text(), "12,000");
  submitAndConfirm(buy);
  ASSERT_EQ(algoSent.size(), 1);
  EXPECT_EQ(body(algoSent[0].request),
            R"({"algoType":1,"name":"812","startTime":"2026-03-05 10:03","endTime":"2026-03-05 15:55",)"
            R"("priceType":2,"price":"2","num":"12000","tradeType":1,"trigger":null,"triggerPrice":null})");
  // Algorithmic orders leave through the algoOrder service, so the recorder of ordinary orders has
  // to stay empty.
  EXPECT_TRUE(sent.isEmpty()) << "nothing over the trade socket";
}

TEST_F(TradeFormAlgoTest, ATriggerSellPostsItsConditionAndTriggerPrice) {
  holdHk812(5000);
  TradeSellLogic* sell = ready(startSell(), 3);
  // Index 3 is the last condition, "小于等于", and is sent as "<=". The limit price and the trigger
  // price are separate fields, so they get different values here to show up any mix-up.
  sell->chooseConditionType(3);
  sell->state()->cfPriceVC->setText(QStringLiteral("10.5"));
  sell->state()->tradePriceVC->setText(QStringLiteral("10.45"));
  sell->numberChange(QStringLiteral("1000"));
  submitAndConfirm(sell);
  ASSERT_EQ(algoSent.size(), 1);
  EXPECT_EQ(body(algoSent[0].request),
            R"({"algoType":3,"name":"812","startTime":"2026-03-05 10:03","endTime":"2026-03-05 15:55",)"
            R"("priceType":1,"price":"10.45","num":"1000","tradeType":2,"trigger":"<=","triggerPrice":"10.5"})");
}

// --- the confirm dialog -----------------------------------------------------------

TEST_F(TradeFormAlgoTest, TheConfirmShowsTheOrderAsEachSideWritesIt) {
  // One holding large enough for the 12,000 shares of the sell rows is added once, ahead of the
  // loop.
  holdHk812(50000);
  // In the first row the amount uses the first ask and not the typed price: 10.51 times 12,000 is
  // 126,120, where 10.5 would give 126,000. In the trigger rows it is 1,234.5 times 12,000, or
  // 14,814,000. The buy side shows prices as typed and adds "股" to the quantity; the sell side
  // formats prices with separators and fixed decimals.
  const struct {
    bool buy;
    int type, priceIndex, marketIndex;
    const char* price;
    const char* trigger;
    const char* priceText;
    const char* numText;
    const char* amountText;
    const char* condition;
    const char* triggerText;
  } cases[] = {
      {true, 1, 1, 0, "10.5", "", "对手一档", "12,000股", "126,120.000 HKD ", "", ""},
      {false, 1, 1, 1, "10.5", "", "对手二档", "12,000", "126,240.000 HKD ", "", ""},
      {true, 3, 0, 0, "1234.5", "1234.55", "1234.5", "12,000股", "14,814,000.000 HKD ", "大于", "1234.55"},
      {false, 3, 0, 0, "1234.5", "1234.55", "1,234.500", "12,000", "14,814,000.000 HKD ", "大于", "1,234.550"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.buy ? "buy " : "sell ") + std::to_string(c.type));
    // The cast gives both branches of the conditional a common type, without which it would not
    // compile.
    TradeFormLogic* form = c.buy ? static_cast<TradeFormLogic*>(startBuy()) : startSell();
    ready(form, c.type);
    TradeFormState* s = form->formState();
    // Fixed at three decimals, so that the sell side's "1,234.500" does not depend on the rules of
    // the security.
    s->scaleCount = 3;
    form->choosePriceType(c.priceIndex);
    form->chooseMarketType(c.marketIndex);
    // The prices are set after the choosers, so that the choices made above cannot replace them.
    s->tradePriceVC->setText(QString::fromUtf8(c.price));
    s->cfPriceVC->setText(QString::fromUtf8(c.trigger));
    form->numberChange(QStringLiteral("12000"));
    // The list of dialogs grows over the whole loop, so each row checks for one more than before
    // instead of a fixed count.
    const qsizetype before = confirms.size();
    form->submit();
    ASSERT_EQ(confirms.size(), before + 1);
    const Confirm& confirm = confirms.last();
    EXPECT_EQ(confirm.color, QColor::fromRgba(c.buy ? 0xFFFB5B51 : 0xFF00BD9A));
    EXPECT_EQ(confirm.info.typeIndex, c.type);
    EXPECT_EQ(confirm.info.typeName, c.type == 3 ? "Trigger" : "TWAP");
    EXPECT_EQ(confirm.info.stockName, "港八一二");
    EXPECT_EQ(confirm.info.stockCode, "00812");
    EXPECT_EQ(confirm.info.sideText, c.buy ? "（买）" : "（卖）");
    EXPECT_EQ(confirm.info.priceText, QString::fromUtf8(c.priceText));
    EXPECT_EQ(confirm.info.numText, QString::fromUtf8(c.numText));
    EXPECT_EQ(confirm.info.amountText, QString::fromUtf8(c.amountText));
    EXPECT_EQ(confirm.info.conditionText, QString::fromUtf8(c.condition));
    EXPECT_EQ(confirm.info.triggerPriceText, QString::fromUtf8(c.triggerText));
    // Closing without confirming ends this row's flow, so no order is sent.
    closeDialog(confirms.size() - 1);
  }
}

// --- the sub-order limit ----------------------------------------------------------

TEST_F(TradeFormAlgoTest, TheSubOrderWarningShowsTheTypesLimitAndNothingIsSent) {
  // In the third row the 300,100 shares lie one hand above the Trigger limit of 300,000. The TWAP
  // and VWAP rows use quantities large enough to pass a limit on the number of sub-orders.
  const struct {
    int type;
    std::optional<QString> configured;
    qint64 quantity;
    qint64 limit;
  } cases[] = {
      {1, std::nullopt, 100000000, 30000},
      {2, std::nullopt, 100000000, 30000},
      {3, std::nullopt, 300100, 300000},
      {1, QStringLiteral("50"), 60000, 50},
      {3, QStringLiteral("200"), 300, 200},
      {2, QStringLiteral("5e3"), 100000000, 30000},  // no integer: the type's default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TradeBuyLogic* buy = ready(startBuy(), c.type);
    // Rows without a configured value leave the request unanswered, so the built-in limit of the
    // type has to apply.
    if (c.configured) {
      AlgoTimeInfo info;
      info.twapNumLimit = info.vwapNumLimit = info.triggerNumLimit = c.configured;
      // The last request belongs to the form that ready() has just set up; earlier entries belong
      // to forms of earlier rows.
      algoConfigCalls.last()(info);
    }
    // Set for each row, though only Trigger uses it, so that a missing trigger price cannot end
    // the submit before the limit is checked.
    buy->state()->cfPriceVC->setText(QStringLiteral("10.6"));
    buy->numberChange(QString::number(c.quantity));
    const qsizetype warned = numWarns.size();
    buy->submit();
    ASSERT_EQ(numWarns.size(), warned + 1);
    EXPECT_EQ(numWarns.last().limit, c.limit);
    EXPECT_TRUE(confirms.isEmpty());
    EXPECT_TRUE(buy->orderInFlight()) << "the warning is part of the flow";
    // A second submit while the warning is open must not stack another one on top of it.
    buy->submit();
    EXPECT_EQ(numWarns.size(), warned + 1);
    // Closing the warning is the only way on from here and it ends the flow. The confirm dialog
    // does not follow.
    numWarns.last().onClosed();
    EXPECT_FALSE(buy->orderInFlight());
  }
  EXPECT_TRUE(algoSent.isEmpty());
}

// --- outcomes ---------------------------------------------------------------------

TEST_F(TradeFormAlgoTest, AnAcceptedOrderClearsTheFormButKeepsTypeWindowAndConfiguration) {
  TradeBuyLogic* buy = ready(startBuy(), 2);
  AlgoTimeInfo info;
  info.vwapNumLimit = QStringLiteral("90000");
  // The configuration is answered with a value of its own, so the comparison at the end can tell a
  // kept configuration from an empty one.
  algoConfigCalls.last()(info);
  buy->choosePriceType(1);
  buy->numberChange(QStringLiteral("1000"));
  submitAndConfirm(buy);
  ASSERT_EQ(algoSent.size(), 1);
  // The helper runs only the confirm callback, so a closed dialog here shows that the form closed
  // it itself, before the server answered.
  EXPECT_TRUE(confirms[0].closed);
  algoSent[0].ok();
  const TradeBuyState* s = buy->state();
  EXPECT_EQ(toast.texts.last(), "算法单提交成功！");
  EXPECT_EQ(s->tradeNumVC->text(), "");
  EXPECT_EQ(s->tradePriceVC->text(), "");
  EXPECT_EQ(s->cfPriceVC->text(), "");
  EXPECT_EQ(s->priceIndex, 0);
  // The figures that belong to the security are cleared with the inputs, while the type, the
  // window and the configuration stay for the next order.
  EXPECT_EQ(s->canBuyCount, 0);
  EXPECT_EQ(s->tradeTypeIndex, 2);
  EXPECT_EQ(s->startTime, today("10:03"));
  EXPECT_EQ(s->endTime, today("15:55"));
  EXPECT_EQ(s->algoTimeInfo, info);
  // The refresh signal is delivered by the event queue, so the counter is read only after draining
  // it.
  drainEvents();
  EXPECT_EQ(algorithmPageRefreshes, 1);
  // The watchlist is empty at the start, so the accepted order adds the security by its id.
  EXPECT_EQ(watchlistAdds, QList<qint64>{812});
  EXPECT_FALSE(buy->orderInFlight());
}

TEST_F(TradeFormAlgoTest, ARefusedOrderShowsItsMessageAndKeepsTheForm) {
  TradeSellLogic* sell = sellSent();
  ASSERT_EQ(algoSent.size(), 1);
  // The message of the answer is shown as it is, and a refusal must leave the typed values in
  // place so that the user can correct them.
  algoSent[0].error(BaseResponse(QStringLiteral("1"), QStringLiteral("委托时间已过")));
  EXPECT_EQ(toast.texts.last(), "委托时间已过");
  EXPECT_EQ(sell->state()->tradeNumVC->text(), "1,000");
  EXPECT_EQ(sell->state()->tradePriceVC->text(), "10.500");
  drainEvents();
  EXPECT_EQ(algorithmPageRefreshes, 0);
  EXPECT_TRUE(watchlistAdds.isEmpty());
  EXPECT_FALSE(sell->orderInFlight());
  // A second full round shows that the refusal released the guard against double orders; a flow
  // left open would stop this submit.
  submitAndConfirm(sell);
  EXPECT_EQ(algoSent.size(), 2) << "the user may try again";
}

// Sent and left without a readable answer (a time-out, a connection closed,
// a reply that cannot be read): the broker may have taken it, so it is
// neither refused nor accepted. The form stays as typed, nothing is sent
// again, and the algorithmic orders and the open orders reload to tell.
TEST_F(TradeFormAlgoTest, AnOrderLeftWithoutAReadableAnswerIsOfUnknownOutcomeAndTheListsReload) {
  TradeSellLogic* sell = sellSent();
  ASSERT_EQ(algoSent.size(), 1);
  // The third way a request can end, beside ok and error. The message sends the user to the order
  // lists instead of reporting success or failure.
  algoSent[0].unanswered();
  EXPECT_EQ(toast.texts.last(), "委托结果未知，请查看委托列表");
  EXPECT_EQ(sell->state()->tradeNumVC->text(), "1,000");
  EXPECT_EQ(sell->state()->tradePriceVC->text(), "10.500");
  EXPECT_EQ(sell->state()->tradeTypeIndex, 1);
  drainEvents();
  // The page refresh is shared with the accepted order, but nothing goes to the watchlist, because
  // the order is not known to exist.
  EXPECT_EQ(algorithmPageRefreshes, 1);
  EXPECT_EQ(openOrderReloads, 1);
  EXPECT_TRUE(watchlistAdds.isEmpty());
  EXPECT_EQ(algoSent.size(), 1) << "nothing sent again";
  EXPECT_FALSE(sell->orderInFlight());
}

// --- the checks and the guard ----------------------------------------------------

TEST_F(TradeFormAlgoTest, ATriggerSellWithoutTriggerPriceIsRefusedAtOnce) {
  holdHk812(5000);
  TradeSellLogic* sell = ready(startSell(), 3);
  // Cleared explicitly, so the test does not depend on what taking the security puts into the
  // field.
  sell->state()->cfPriceVC->clear();
  sell->numberChange(QStringLiteral("1000"));
  sell->submit();
  EXPECT_EQ(toast.texts.last(), "请输入触发价");
  EXPECT_TRUE(confirms.isEmpty());
  EXPECT_TRUE(algoSent.isEmpty());
  // A refused check has to end the flow as well, or the next submit would be ignored.
  EXPECT_FALSE(sell->orderInFlight());
}

TEST_F(TradeFormAlgoTest, TheBuyWindowIsCheckedAgainstTheClockAndAnUnreadableWindowIsRefused) {
  // The clock stands at 10:00:20, so a start of 10:00 is already past. 08:50 is past too but gets
  // the opening message, so the opening time is checked before the clock. An unreadable start gets
  // the same refusal as a past one, and an empty end the same as an end before the start.
  const struct {
    const char* start;
    const char* end;
    const char* refusal;
  } cases[] = {
      {"2026-03-05 10:00", "2026-03-05 15:55", "开始时间须晚于当前时间！"},
      {"2026-03-05 08:50", "2026-03-05 15:55", "开始时间不能早于连续竞价开盘时间！"},
      {"2026-03-05 10:30", "2026-03-05 15:57", "结束时间最迟为收盘前5分钟！"},
      {"2026-03-05 11:00", "2026-03-05 10:30", "结束时间不能比开始时间早!"},
      {"soon", "2026-03-05 15:55", "开始时间须晚于当前时间！"},
      {"2026-03-05 10:30", "", "结束时间不能比开始时间早!"},
  };
  // One form serves all rows, which works because each refusal ends its flow and lets the next
  // submit through.
  TradeBuyLogic* buy = ready(startBuy(), 1);
  buy->numberChange(QStringLiteral("1000"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // The texts are written straight into the state, because the picker stores proper times and
    // could not produce "soon" or an empty end.
    buy->state()->startTime = QString::fromUtf8(c.start);
    buy->state()->endTime = QString::fromUtf8(c.end);
    buy->submit();
    EXPECT_EQ(toast.texts.last(), QString::fromUtf8(c.refusal));
    EXPECT_FALSE(buy->orderInFlight());
  }
  EXPECT_TRUE(confirms.isEmpty());
  EXPECT_TRUE(numWarns.isEmpty());
}

TEST_F(TradeFormAlgoTest, ADoubleSubmitAndAHeldReturnPostOneRequest) {
  TradeBuyLogic* buy = ready(startBuy(), 1);
  // Needed for the key presses below: without it a focus request would not mark a node as focused,
  // and Return would find no field to act on.
  bindFocus(buy->state());
  buy->numberChange(QStringLiteral("1000"));
  buy->submit();
  buy->submit();
  ASSERT_EQ(confirms.size(), 1);
  buy->state()->tradeNumFocus->requestFocus();
  press(Qt::Key_Return);
  // The last argument marks the press as an auto-repeat, which is what holding the key down
  // produces.
  press(Qt::Key_Return, Qt::NoModifier, true);
  EXPECT_EQ(confirms.size(), 1);
  confirms[0].onConfirm();
  // A second confirm from the same dialog must not post a second request, even though the callback
  // can still be called.
  confirms[0].onConfirm();
  ASSERT_EQ(algoSent.size(), 1);
  buy->state()->tradeNumFocus->requestFocus();
  // The dialog is closed by now, so it is the unanswered request alone that has to hold back a new
  // submit.
  press(Qt::Key_Return);
  EXPECT_EQ(confirms.size(), 1) << "still waiting for the outcome";
  // The refusal ends the first flow, so the next submit opens a second dialog, which is closed at
  // index 1 without being confirmed.
  algoSent[0].error(BaseResponse(QStringLiteral("1"), QStringLiteral("x")));
  buy->submit();
  EXPECT_EQ(confirms.size(), 2);
  closeDialog(1);
  EXPECT_FALSE(buy->orderInFlight()) << "\"取消\" ends the flow";
  EXPECT_EQ(algoSent.size(), 1);
}
