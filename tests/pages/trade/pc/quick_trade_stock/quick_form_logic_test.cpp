/*
 * Runs the quick buy and sell controllers without widgets and checks the state and text fields
 * they leave behind. A test starts a form, chooses a security and then plays the server itself:
 * rules requests, snapshots, dialogs and sent orders gather in rulesCalls, formTicks, confirms and
 * sent, and the test answers them by index in the order it wants. Cash and positions come from the
 * shared `state`, so they are written before the step that reads them. Some tests delete the form
 * while replies are outstanding, or feed it refused and unreadable answers.
 */
#include "pages/trade/pc/quick_trade_stock/quick_trade_fixture.h"

#include "utils/eventbus/trade_changes.h"

// The quick forms' controllers: the trade forms' logic with the window's
// differences.
class QuickFormLogicTest : public QuickTradeFixture {
 protected:
  // A buy form owned by the test, as the window owns it, with one order of
  // 00700 sent and not yet answered.
  QuickBuyLogic* windowOwnedBuyWithAnOrderSent() {
    // The cash comes first, so that the 100 shares at 10 chosen below (1,000) can be afforded when
    // the order is submitted.
    state->stockUnitAssetInfoWallet.fycash = 100000;
    auto* buy = new QuickBuyLogic(quickServices());
    // This form is not put into ControllerRegistry, so onInit() is called by hand, and the caller
    // has to run onClose() and delete the form itself.
    buy->onInit();
    drainEvents();
    chooseQuick(buy, hk, rulesOf(100, 100), 10);
    submitAndConfirm(buy);
    EXPECT_EQ(sent.size(), 1);
    return buy;
  }
};

// The typed price, and not the snapshot's 9.0, sets the limit: 1500 / 10.000 = 150, cut to whole
// hands of 100, gives 100, while 900 / 10.000 = 90 is under the minimum and gives 0. A price of 0
// and a lone point give 0 as well.
TEST_F(QuickFormLogicTest, AffordableQuantityAndFractions) {
  const struct {
    const char* name;
    QString innerCode;
    double cash;
    const char* price;
    int fraction;  // -1: none
    qint64 canBuy;
    const char* quantity;  // nullptr: not looked at
  } cases[] = {
      {"cash 10000 at 10.000", hk, 10000, "10.000", -1, 1000, nullptr},
      {"cash 900: below the minimum", hk, 900, "10.000", -1, 0, nullptr},
      {"cash 1500: whole hands", hk, 1500, "10.000", -1, 100, nullptr},
      {"a quarter of 300 is one hand", hk, 3000, "10.000", 3, 300, "100"},
      // 78000 / (10 × 7.8) = 1000; at the CNH rate it would be 7200.
      {"US at the USD rate", us, 78000, "10.000", -1, 1000, nullptr},
      {"price 0", hk, 10000, "0", -1, 0, nullptr},
      {"a lone point", hk, 10000, ".", -1, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state->stockUnitAssetInfoWallet.fycash = c.cash;
    QuickBuyLogic* buy = startQuickBuy();
    TradeBuyState* s = buy->state();
    chooseQuick(buy, c.innerCode, rulesOf(100, 100, 100000), 9.0);
    s->tradePriceVC->setText(QString::fromUtf8(c.price));
    EXPECT_EQ(s->canBuyCount, c.canBuy);
    // Index 3 is the quarter: 300 / 4 = 75 is less than one hand, so the field is raised to 100.
    // The price has to be set before this, because the fraction is taken of what can be bought at
    // it.
    if (c.fraction >= 0) buy->switchPartIndex(c.fraction);
    if (c.quantity) {
      EXPECT_EQ(s->tradeNumVC->text(), c.quantity);
    }
    // A price that is 0 or no number must not leave infinity or NaN in the deposit.
    EXPECT_TRUE(std::isfinite(s->depositAmount));
  }
}

// What can be sold is the available quantity plus kynum, with a negative result taken as 0. The
// field starts at the maximum if the sellable quantity exceeds it, at the sellable quantity if
// that is below the minimum, and otherwise at the minimum: 500 with a maximum of 300 gives 300, 50
// gives 50, 250 gives 100.
TEST_F(QuickFormLogicTest, SellStartingQuantity) {
  const struct {
    const char* name;
    qint64 available, kynum, maximum;
    int fraction;
    qint64 sellable;
    const char* quantity;
  } cases[] = {
      {"negative available", -5, 0, 100000, -1, 0, "0"},      {"below the minimum", 50, 0, 100000, -1, 50, "50"},
      {"above the largest", 500, 0, 300, -1, 500, "300"},     {"between: the minimum", 250, 0, 1000, -1, 250, "100"},
      {"all of 50 is one hand", 50, 0, 100000, 0, 50, "100"}, {"lent shares count", 0, 2000, 100000, -1, 2000, "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // hold() adds a position only where none is present, so the previous case's holding has to be
    // cleared first.
    state->positionMap = PositionMap();
    hold(hk, c.available);
    QuickSellLogic* sell = startQuickSell();
    MinChangeInfo rules = rulesOf(100, 100, c.maximum);
    rules.kynum = c.kynum;
    chooseQuick(sell, hk, rules, 10.0);
    // Index 0 is the whole holding. Here 50 shares are raised to one hand of 100, although the
    // starting quantity alone would have stayed at 50.
    if (c.fraction >= 0) sell->switchPartIndex(c.fraction);
    EXPECT_EQ(sell->state()->availableCount, c.sellable);
    EXPECT_EQ(sell->state()->tradeNumVC->text(), c.quantity);
  }
}

TEST_F(QuickFormLogicTest, TakingASecurityLoadsItWithoutMovingTheTradePage) {
  start();
  QuickSellLogic* sell = startQuickSell();
  TradeSellState* s = sell->state();
  // The holding has to be there before the rules are answered, since the starting quantity is
  // worked out from it.
  hold(hk, 300);
  sell->clickStock(hk);
  ASSERT_EQ(rulesCalls.size(), 2) << "the sell form asks the rules again before the snapshot";
  ASSERT_EQ(formTicks.size(), 1);
  EXPECT_EQ(formTicks[0].businType, 5);
  EXPECT_EQ(subscribed, QStringList{hk}) << "its quotes come although nothing else subscribes the code";
  EXPECT_TRUE(chartClicks.isEmpty());
  EXPECT_FALSE(tradeState->stockInfo && tradeState->stockInfo->innerCode == hk);

  // Each reply is applied as it comes: the second with other rules wins.
  rulesCalls[0].ok(rulesOf(100, 100));
  EXPECT_EQ(s->tradeNumVC->text(), "100");
  // This reply's minimum is 500, more than the 300 held, so the whole holding goes in where the
  // first reply had put its minimum of 100.
  rulesCalls[1].ok(rulesOf(100, 500));
  EXPECT_EQ(s->tradeNumVC->text(), "300") << "the starting quantity again, on every rules load";
  formTicks[0].success(tickReply({snapshot(hk, 10.5)}));
  EXPECT_EQ(s->tradePriceVC->text(), "10.500");
  EXPECT_EQ(s->cfPriceVC->text(), s->tradePriceVC->text());
  EXPECT_EQ(s->stockCodeVC->text(), stock(hk)->name);
  EXPECT_TRUE(s->showStockCode);

  // A live quote for another security changes nothing; one for the form's
  // moves the book and the limits, never the price.
  int books = 0;
  QObject listener;
  QObject::connect(sell, &TradeFormLogic::bookChanged, &listener, [&books] { ++books; });
  pushQuote(quote(QStringLiteral("600000_XSHG"), 11, 1));
  EXPECT_EQ(books, 0);
  // The live price of 10.8 differs from the snapshot's 10.5, so the unchanged "10.500" at the end
  // shows that a quote leaves the price field alone.
  YsHqInfo live = quote(hk, 10.8, 0.3);
  live.qLimitUpPrice = 11.55;
  live.qAskPrice = {10.85};
  live.qAskQty = {700};
  pushQuote(live);
  EXPECT_EQ(books, 1);
  EXPECT_DOUBLE_EQ(s->stockInfo->limitUpPrice, 11.55);
  EXPECT_EQ(s->stockInfo->askPrices.value(0), 10.85);
  EXPECT_EQ(s->tradePriceVC->text(), "10.500");
}

TEST_F(QuickFormLogicTest, ReadsTheSecuritiesAccountAfterTheUser) {
  // The account reply is parked in heldAccount, which opens the moment where the user is known and
  // accountNo is still empty.
  holdAccount = true;
  QuickBuyLogic* buy = startQuickBuy();
  EXPECT_TRUE(buy->state()->dbUser.has_value());
  EXPECT_EQ(accountReads, 1);
  EXPECT_EQ(buy->state()->accountNo, "");
  heldAccount(QStringLiteral("80004242"));
  EXPECT_EQ(buy->state()->accountNo, "80004242");

  // The trade page's forms read no account.
  startBuy();
  EXPECT_EQ(accountReads, 1);
}

TEST_F(QuickFormLogicTest, FollowsNeitherTheAlgorithmSwitchNorThePositions) {
  int userReads = 0;
  TradeFormServices services = quickServices();
  // Counts the user reads, since a second one would show that the form had started loading again.
  services.readUser = [this, &userReads](QObject*, std::function<void(std::optional<DBUser>)> done) {
    ++userReads;
    done(formUser);
  };
  auto* sell = ControllerRegistry::put(new QuickSellLogic(services));
  drainEvents();
  hold(hk, 300);
  chooseQuick(sell, hk, rulesOf(100, 100), 10.0);
  ASSERT_EQ(userReads, 1);
  // Choosing the security has already asked the rules twice, so later requests are counted from
  // here.
  const qsizetype rules = rulesCalls.size();
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  pushRefresh(SocketPushes::Push::kPositionRefreshOver);
  EXPECT_EQ(userReads, 1);
  EXPECT_EQ(rulesCalls.size(), rules);

  // The margin rate does move them: the rules again, the typed quantity kept.
  sell->numberChange(QStringLiteral("200"));
  // With 300 held and a minimum of 100 the starting quantity would be 100. The typed 200 differs
  // from it, so a reload that put the starting quantity back would show.
  pushRefresh(SocketPushes::Push::kMarginRate);
  ASSERT_EQ(rulesCalls.size(), rules + 1);
  rulesCalls.last().ok(rulesOf(100, 100));
  EXPECT_EQ(sell->state()->tradeNumVC->text(), "200");
}

TEST_F(QuickFormLogicTest, ConfirmAndAnAcceptedSell) {
  // The side's text follows the locale: English is set for the sell form, and zh_CN is put back
  // before the buy form's text is checked.
  Texts::setLocale(QStringLiteral("en_US"));
  hold(hk, 300);
  QuickSellLogic* sell = startQuickSell();
  TradeSellState* s = sell->state();
  chooseQuick(sell, hk, rulesOf(100, 100, 100000, 0, QStringLiteral("HKD")), 123.45);
  sell->numberChange(QStringLiteral("200"));
  submitAndConfirm(sell);
  const TradeDialogInfo& info = confirms.last().info;
  EXPECT_EQ(info.typeIndex, 0);
  EXPECT_EQ(info.typeName, Texts::tr(QStringLiteral("限价单")));
  EXPECT_EQ(info.sideText, "（Sell）");
  EXPECT_EQ(info.priceText, "123.450");
  EXPECT_EQ(info.numText, "200");
  // 200 × 123.45 = 24,690, with three decimals and the currency named by the rules.
  EXPECT_EQ(info.amountText, "24,690.000 HKD ");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].order.orderDirection, 2);
  EXPECT_EQ(sent[0].order.orderQty, 200);

  // Code 0 is an acceptance: price, quantity and fraction are cleared for the next order, the
  // security is kept, and the positions are asked for once.
  sent[0].handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(toast.texts.last(), Texts::tr(QStringLiteral("委托请求成功")));
  EXPECT_EQ(s->tradeNumVC->text(), "");
  EXPECT_EQ(s->tradePriceVC->text(), "");
  EXPECT_EQ(s->availableCount, 300) << "worked out again from the positions";
  EXPECT_EQ(s->partIndex, -1);
  EXPECT_EQ(s->stockInfo, stock(hk)) << "the security stays";
  EXPECT_TRUE(s->showStockCode);
  EXPECT_EQ(positionReads, 1);

  // A second sell accepted before the positions come.
  s->tradePriceVC->setText(QStringLiteral("123.45"));
  sell->numberChange(QStringLiteral("100"));
  submitAndConfirm(sell);
  ASSERT_EQ(sent.size(), 2);
  sent[1].handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(positionReads, 2);

  // The form waits for the next reading of the positions, and only for it.
  state->positionMap.find(hk)->availableCount = 0;
  const qsizetype asked = rulesCalls.size();
  // Two accepted sells are waiting by now, but the wait is a single one and not a count: this
  // refresh asks the rules once more and ends it, so the next refresh asks nothing.
  pushRefresh(SocketPushes::Push::kPositionRefreshOver);
  ASSERT_EQ(rulesCalls.size(), asked + 1);
  rulesCalls.last().ok(rulesOf(100, 100, 100000, 0, QStringLiteral("HKD")));
  EXPECT_EQ(s->availableCount, 0);
  pushRefresh(SocketPushes::Push::kPositionRefreshOver);
  EXPECT_EQ(rulesCalls.size(), asked + 1);
  s->tradePriceVC->setText(QStringLiteral("123.45"));
  s->tradeNumVC->setText(QStringLiteral("100"));
  const qsizetype dialogs = confirms.size();
  sell->submit();
  EXPECT_EQ(confirms.size(), dialogs) << "nothing left to sell";

  Texts::setLocale(QStringLiteral("zh_CN"));
  QuickBuyLogic* buy = startQuickBuy();
  chooseQuick(buy, hk, rulesOf(100, 100), 10);
  state->stockUnitAssetInfoWallet.fycash = 100000;
  // The cash was changed after the security had been chosen, so the limit is worked out again
  // before the order: 100,000 / 10 = 10,000 shares.
  buy->canBuyAmount();
  submitAndConfirm(buy);
  EXPECT_EQ(confirms.last().info.sideText, "（买）");
  EXPECT_EQ(confirms.last().color, QColor::fromRgba(0xFFFB5B51));
}

TEST_F(QuickFormLogicTest, LateDeliveriesAfterTheWindowClosed) {
  QuickBuyLogic* buy = windowOwnedBuyWithAnOrderSent();
  ASSERT_EQ(sent.size(), 1);
  // A second security is requested while the order is unanswered, so the form closes with three
  // replies outstanding: rules, snapshot and order.
  buy->clickStock(QStringLiteral("600000_XSHG"));
  ASSERT_FALSE(rulesCalls.isEmpty());
  ASSERT_FALSE(formTicks.isEmpty());
  const RulesCall lateRules = rulesCalls.last();
  const TickCall lateTick = formTicks.last();
  buy->onClose();
  delete buy;

  // Rules and snapshot are dropped; the order's answer still lifts the
  // overlay and is told, without the form.
  lateRules.ok(rulesOf(100, 100));
  lateTick.success(tickReply({snapshot(QStringLiteral("600000_XSHG"), 10)}));
  // Emptied so that the single "dismiss" below can come from the order's answer alone.
  overlay.calls.clear();
  const qsizetype toasts = toast.texts.size();
  sent[0].handler(OrderReplyFrames::replyOf(3, QStringLiteral("资金不足")));
  EXPECT_EQ(overlay.calls, QStringList{"dismiss"});
  ASSERT_EQ(toast.texts.size(), toasts + 1);
  EXPECT_EQ(toast.texts.last(), "资金不足");
  EXPECT_TRUE(watchlistAdds.isEmpty()) << "nothing of the form runs once it is gone";
}

// The window may close while its order waits: an answer that leaves the
// outcome open still sends the customer to the open orders.
TEST_F(QuickFormLogicTest, AnOpenOutcomeAfterTheWindowClosedStillReloadsTheOpenOrders) {
  QuickBuyLogic* buy = windowOwnedBuyWithAnOrderSent();
  ASSERT_EQ(sent.size(), 1);
  buy->onClose();
  delete buy;

  overlay.calls.clear();
  openOrderReloads = 0;
  // An undecodable answer is neither an acceptance nor a refusal. The order may have been placed,
  // so sending it again could place it twice.
  sent[0].handler(OrderReplyFrames::undecodable());
  EXPECT_EQ(overlay.calls, QStringList{"dismiss"});
  EXPECT_EQ(toast.texts.last(), Texts::tr(QStringLiteral("委托结果未知，请查看委托列表")));
  EXPECT_EQ(openOrderReloads, 1);
  EXPECT_EQ(sent.size(), 1) << "nothing sent again";
}

TEST_F(QuickFormLogicTest, TheTradeFormsGuardsHoldInTheWindow) {
  state->stockUnitAssetInfoWallet.fycash = 100000;
  QuickBuyLogic* buy = startQuickBuy();
  chooseQuick(buy, hk, rulesOf(100, 100), 10);

  // One flow at a time; "确定" once.
  buy->submit();
  buy->submit();
  ASSERT_EQ(confirms.size(), 1);
  confirms[0].onConfirm();
  confirms[0].onConfirm();
  ASSERT_EQ(sent.size(), 1);

  // The outcomes that leave the input as it was.
  const struct {
    const char* name;
    TradeReply reply;
    QString text;
    int reloads;
  } outcomes[] = {
      {"no reply in time", OrderReplyFrames::failed(TradeReply::Failure::TimedOut),
       Texts::tr(QStringLiteral("委托结果未知，请查看委托列表")), 1},
      {"connection lost before the reply", OrderReplyFrames::failed(TradeReply::Failure::Closed),
       Texts::tr(QStringLiteral("委托结果未知，请查看委托列表")), 1},
      {"a reply that cannot be read", OrderReplyFrames::undecodable(),
       Texts::tr(QStringLiteral("委托结果未知，请查看委托列表")), 1},
      {"refused", OrderReplyFrames::replyOf(7, QStringLiteral("资金不足")), QStringLiteral("资金不足"), 0},
  };
  // Each turn answers the order left open by the turn before and then sends the one for the next
  // turn. One order is open at the start, so four outcomes make five orders, with the last still
  // unanswered after the loop.
  for (const auto& c : outcomes) {
    SCOPED_TRACE(c.name);
    const int reloads = openOrderReloads;
    sent.last().handler(c.reply);
    EXPECT_EQ(toast.texts.last(), c.text);
    EXPECT_EQ(openOrderReloads, reloads + c.reloads);
    EXPECT_EQ(buy->state()->tradeNumVC->text(), "100") << "the input stays";
    EXPECT_FALSE(buy->orderInFlight());
    const qsizetype before = sent.size();
    submitAndConfirm(buy);
    ASSERT_EQ(sent.size(), before + 1) << "a new attempt goes out";
  }
  // Ends the order left over from the loop; otherwise the guard on an order in flight would stop
  // the attempts below before the account is looked at.
  sent.last().handler(OrderReplyFrames::replyOf(7, QStringLiteral("资金不足")));

  // Nothing goes out without the unit or the user.
  const qsizetype before = sent.size();
  unitsLoaded = false;
  submitAndConfirm(buy);
  EXPECT_EQ(toast.texts.last(), Texts::tr(QStringLiteral("账户信息未加载，请稍后再试")));
  // The unit is put back before the user is taken away, so each attempt lacks just one of the two.
  unitsLoaded = true;
  userId = 0;
  submitAndConfirm(buy);
  EXPECT_EQ(toast.texts.last(), Texts::tr(QStringLiteral("账户信息未加载，请稍后再试")));
  EXPECT_EQ(sent.size(), before);
}

TEST_F(QuickFormLogicTest, ASellAtPriceZeroAndAHitOutsideTheUniverseAreRefused) {
  hold(hk, 300);
  QuickSellLogic* sell = startQuickSell();
  chooseQuick(sell, hk, rulesOf(100, 100), 10);
  sell->state()->tradePriceVC->setText(QStringLiteral("0"));
  sell->submit();
  EXPECT_TRUE(confirms.isEmpty());
  // A refused submit() has to leave the form free, or the customer could not correct the price and
  // try again.
  EXPECT_FALSE(sell->orderInFlight());

  const qsizetype rules = rulesCalls.size();
  // This security is built by hand and is not in the stock lists, so the form has to turn it down
  // before asking its rules and keep the one it had.
  auto stranger = std::make_shared<StockInfo>(QStringLiteral("09999"), 9, QStringLiteral("09999_XHKG"),
                                              QStringLiteral("103"), QStringLiteral("无"), 1);
  sell->getStockData(stranger);
  EXPECT_EQ(toast.texts.last(), Texts::tr(QStringLiteral("请选择股票")));
  EXPECT_EQ(sell->stock(), stock(hk));
  EXPECT_EQ(rulesCalls.size(), rules);
}
