/*
 * Drives the buy and sell forms from a filled-in form to the end of an order and checks what each
 * stage shows and sends. A submit that passes its checks adds an entry to `confirms`; running that
 * entry's `onConfirm` adds one to `sent`, and calling the sent entry's `handler` plays the reply.
 * The stages share the flow state seen through `orderInFlight()`, so a test has to answer or
 * cancel one order before the same form can start another. Toasts, overlay calls and reload
 * counters record the side effects, and they add up over a test unless it resets them.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_fixture.h"

#include "utils/socket/trade_reply.h"

// The order flow of both forms: checks, the confirm dialog, the order frame
// and the outcomes; the keys that drive the form.
class TradeFormSubmitTest : public TradeFormFixture {
 protected:
  void SetUp() override {
    TradeFormFixture::SetUp();
    // The buyable quantities below are worked out from this amount: at 2.50 and no margin ratio it
    // pays for 40,000 shares, at 2.00 and a ratio of 0.5 for 100,000.
    state->stockUnitAssetInfoWallet.fycash = 100000;
  }
  // A buy form with a Hong Kong security at 2.50, quantity 1,000.
  TradeBuyLogic* readyBuy() {
    // The quantity is typed after the security is chosen, and the form then holds "2.500" and
    // "1,000". That passes the submit checks, so a test that expects a refusal has to spoil one
    // thing itself.
    TradeBuyLogic* buy = startBuy();
    choose(buy, hk, rulesOf(100, 100, 1000000, 0, QStringLiteral("HKD")), 2.5);
    buy->numberChange(QStringLiteral("1000"));
    return buy;
  }

  const QString hk = QStringLiteral("00700_XHKG");
  const QString ashare = QStringLiteral("600000_XSHG");
};

TEST_F(TradeFormSubmitTest, ABuyOrderGoesOutOnceConfirmedWithTheFormsFigures) {
  TradeBuyLogic* buy = readyBuy();
  // A price with more decimals than the security takes: 2.5049 becomes 2.505 at three decimals.
  // The dialog, the amount (1,000 × 2.505 = 2,505) and the order frame must agree on the rounded
  // figure, or the user would confirm one price and send another.
  buy->state()->tradePriceVC->setText(QStringLiteral("2.5049"));
  buy->submit();
  ASSERT_EQ(confirms.size(), 1);
  const TradeDialogInfo& info = confirms[0].info;
  EXPECT_EQ(confirms[0].color, QColor::fromRgba(0xFFFB5B51));
  EXPECT_EQ(info.typeIndex, 0);
  EXPECT_EQ(info.typeName, "限价单");
  EXPECT_EQ(info.stockName, stock(hk)->name);
  EXPECT_EQ(info.stockCode, stock(hk)->code);
  EXPECT_EQ(info.sideText, "（买）");
  EXPECT_EQ(info.priceText, "2.505");
  EXPECT_EQ(info.numText, "1,000");
  EXPECT_EQ(info.amountText, "2,505.000 HKD ");
  // Opening the dialog sends nothing; the order waits for `onConfirm`.
  EXPECT_TRUE(sent.isEmpty());

  confirms[0].onConfirm();
  EXPECT_TRUE(confirms[0].closed) << "the dialog closes before the send";
  ASSERT_EQ(sent.size(), 1);
  const StockOrderInfo& order = sent[0].order;
  EXPECT_EQ(order.stockId, stock(hk)->id);
  EXPECT_EQ(order.orderQty, 1000);
  EXPECT_DOUBLE_EQ(order.orderPrice, 2.505);
  EXPECT_EQ(order.userId, 42);
  EXPECT_EQ(order.operatorNo, 42);
  EXPECT_EQ(order.unitId, 2001);
  EXPECT_EQ(order.orderDirection, 1);
  EXPECT_EQ(order.priceType, 2);
  EXPECT_EQ(order.orderType, 5);
  // The overlay goes up with the send and comes down only when the reply is handled, so at this
  // point there is no "dismiss" yet.
  EXPECT_EQ(overlay.calls, QStringList{"show"});

  // An accepted order clears what was typed and the figures derived from it, but not the security.
  // The ratio is 0 here because the rules were given a ratio of 0, not because it was reset; the
  // test on the next order shows that it survives.
  sent[0].handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(overlay.calls, QStringList({"show", "dismiss"}));
  EXPECT_EQ(toast.texts.last(), "委托请求成功");
  const TradeBuyState* s = buy->state();
  EXPECT_EQ(s->tradePriceVC->text(), "");
  EXPECT_EQ(s->tradeNumVC->text(), "");
  EXPECT_EQ(s->canBuyCount, 0);
  EXPECT_DOUBLE_EQ(s->marginRatio, 0);
  EXPECT_EQ(s->stockInfo, stock(hk)) << "the security and its rules stay";
  EXPECT_TRUE(s->changeModel);
  // Acceptance also puts the traded security on the watchlist, once.
  EXPECT_EQ(watchlistAdds, QList<qint64>{stock(hk)->id});
}

// The order carries the account unit that matches the security's currency: USD and HKD share one
// unit, CNY and CNH the other. The same security is chosen again under each currency, so the
// currency is the only thing that changes between the passes.
TEST_F(TradeFormSubmitTest, TheUnitFollowsTheCurrencyAndASellGoesOutAsDirectionTwo) {
  const struct {
    const char* currency;
    qint64 unit;
  } cases[] = {{"USD", 2001}, {"HKD", 2001}, {"CNY", 2002}, {"CNH", 2002}};
  // A sell is limited by what is held, so the position has to be in the map before the form starts
  // and works out its sellable quantity.
  StockPositionInfo held;
  held.innerCode = hk;
  held.availableCount = 5000;
  state->positionMap.putIfAbsent(held);
  TradeSellLogic* sell = startSell();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.currency);
    choose(sell, hk, rulesOf(100, 100, 1000000, 0, QString::fromLatin1(c.currency)), 2.5);
    submitAndConfirm(sell);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().order.unitId, c.unit);
    EXPECT_EQ(sent.last().order.orderDirection, 2);
    EXPECT_EQ(confirms.last().info.sideText, "（卖）");
    EXPECT_EQ(confirms.last().color, QColor::fromRgba(0xFF00BD9A));
    // The reply ends the flow. Without it the next pass would find an order still in flight and
    // its submit would be ignored.
    sent.last().handler(OrderReplyFrames::replyOf(0));
  }
}

// An accepted order empties the fields and leaves the security ready for its
// next order: the buy form keeps its margin ratio, the next margin following
// what is typed; the sell form works the sellable quantity out from the
// positions at once, has the main window read them again and takes that
// reading (the rules again, the typed quantity kept).
TEST_F(TradeFormSubmitTest, AnAcceptedOrderLeavesTheSecurityReadyForItsNextOrder) {
  TradeBuyLogic* buy = startBuy();
  const TradeBuyState* b = buy->state();
  choose(buy, hk, rulesOf(100, 100, 1000000, 0.5), 2.5);
  // Picks one of the quantity parts, so that the reset to -1 after acceptance can be seen.
  buy->switchPartIndex(1);
  submitAndConfirm(buy);
  sent.last().handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(b->tradePriceVC->text(), "");
  EXPECT_EQ(b->tradeNumVC->text(), "");
  EXPECT_EQ(b->partIndex, -1);
  EXPECT_DOUBLE_EQ(b->depositAmount, 0);
  EXPECT_EQ(b->canBuyCount, 0) << "no price to buy at";
  // The ratio is held as a percentage, so 0.5 in the rules reads 50. It belongs to the security
  // rather than to the typed order, which is why it outlives the clearing.
  EXPECT_DOUBLE_EQ(b->marginRatio, 50);
  b->tradePriceVC->setText(QStringLiteral("2.000"));
  buy->numberChange(QStringLiteral("3000"));
  // The margin follows the new figures without the security being chosen again: 3,000 × 2.0 × 0.5
  // = 3,000.
  EXPECT_DOUBLE_EQ(b->depositAmount, 3000 * 2.0 * 0.5);
  EXPECT_EQ(b->canBuyCount, 100000);  // 100,000 / 0.5 / 2.0
  // An accepted buy does not ask for the positions; the sell further down does, exactly once.
  EXPECT_EQ(positionReads, 0);

  StockPositionInfo held;
  held.innerCode = hk;
  held.availableCount = 5000;
  state->positionMap.putIfAbsent(held);
  TradeSellLogic* sell = startSell();
  const TradeSellState* s = sell->state();
  MinChangeInfo rules = rulesOf(100, 100);
  // This quantity is added to the held one: 5,000 + 200 = 5,200 can be sold.
  rules.kynum = 200;
  choose(sell, hk, rules, 2.5);
  sell->numberChange(QStringLiteral("1000"));
  submitAndConfirm(sell);
  sent.last().handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(s->tradeNumVC->text(), "");
  EXPECT_EQ(s->availableCount, 5200) << "the positions as the window holds them, and the lending line";
  EXPECT_EQ(s->kynum, 200);
  EXPECT_EQ(positionReads, 1);

  // The reading shows what the resting order holds.
  state->positionMap.find(hk)->availableCount = 4000;
  // The count is taken before the push, so the assertion sees just the one request that the push
  // causes. The new sellable quantity is in place once that request is answered: 4,000 + 200 =
  // 4,200.
  const qsizetype asked = rulesCalls.size();
  pushRefresh(SocketPushes::Push::kPositionRefreshOver);
  ASSERT_EQ(rulesCalls.size(), asked + 1);
  rulesCalls.last().ok(rules);
  EXPECT_EQ(s->availableCount, 4200);
  s->tradePriceVC->setText(QStringLiteral("2.500"));
  // Sells exactly the new limit, showing that the checks use the refreshed figure and that the
  // boundary itself is allowed. If no dialog opens, the toasts are printed to tell which check
  // refused.
  sell->numberChange(QStringLiteral("4200"));
  const qsizetype dialogs = confirms.size();
  sell->submit();
  EXPECT_EQ(confirms.size(), dialogs + 1) << toast.texts.join(u'|').toStdString();
}

// Only acceptance clears the form. Where the order may have reached the broker, the toast calls
// the result unknown and the open orders are read again, so the user can look before repeating it.
// Where it was refused or never went out, no reload is made.
TEST_F(TradeFormSubmitTest, OutcomesOtherThanAcceptanceKeepTheForm) {
  using F = TradeReply::Failure;
  const struct {
    const char* what;
    TradeReply reply;
    const char* toast;
    int reloads;
  } cases[] = {
      {"refused by the server", OrderReplyFrames::replyOf(7, QStringLiteral("资金不足")), "资金不足", 0},
      {"timed out", OrderReplyFrames::failed(F::TimedOut), "委托结果未知，请查看委托列表", 1},
      {"closed after it was written", OrderReplyFrames::failed(F::Closed), "委托结果未知，请查看委托列表", 1},
      {"dropped, the connection down", OrderReplyFrames::failed(F::Dropped), "交易连接已断开，正在重新连接，请稍后再试",
       0},
      {"not framed", OrderReplyFrames::failed(F::Refused), "服务请求失败（网络异常）", 0},
      // Written, and what came back cannot be read: the broker may have taken it.
      {"shorter than a header", TradeReply{F::None, QByteArray(5, '\0')}, "委托结果未知，请查看委托列表", 1},
      {"body that does not decode", OrderReplyFrames::undecodable(), "委托结果未知，请查看委托列表", 1},
  };
  // One form serves all the cases. Each case can submit only because the one before it kept the
  // price and quantity and ended its flow.
  TradeBuyLogic* buy = readyBuy();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openOrderReloads = 0;
    overlay.calls.clear();
    submitAndConfirm(buy);
    ASSERT_FALSE(sent.isEmpty());
    sent.last().handler(c.reply);
    EXPECT_EQ(toast.texts.last(), QString::fromUtf8(c.toast));
    EXPECT_EQ(overlay.calls, QStringList({"show", "dismiss"}));
    EXPECT_EQ(openOrderReloads, c.reloads);
    EXPECT_EQ(buy->state()->tradeNumVC->text(), "1,000");
    EXPECT_EQ(buy->state()->tradePriceVC->text(), "2.500");
    EXPECT_FALSE(buy->orderInFlight()) << "the next order may go";
  }
  // One send per case: an unclear outcome must not make the form repeat the order by itself, as
  // that could place it twice.
  EXPECT_EQ(sent.size(), std::size(cases)) << "nothing was sent again";
}

// The flow is taken from the first submit until the reply or the cancel. Further submits in
// between are ignored, and so is a second confirm of the same dialog.
TEST_F(TradeFormSubmitTest, OneOrderFlowAtATime) {
  TradeBuyLogic* buy = readyBuy();
  buy->submit();
  buy->submit();  // a double click on the button
  ASSERT_EQ(confirms.size(), 1);
  confirms[0].onConfirm();
  confirms[0].onConfirm();  // "确定" pressed twice
  buy->submit();            // Return held down while the order travels
  EXPECT_EQ(sent.size(), 1);
  EXPECT_EQ(confirms.size(), 1);

  // A refusal keeps the typed figures, so the next submit passes the checks without any retyping.
  sent[0].handler(OrderReplyFrames::replyOf(7, QStringLiteral("资金不足")));
  buy->submit();
  EXPECT_EQ(confirms.size(), 2) << "after the answer a new flow starts";

  // "取消" ends the flow without a send.
  closeDialog(1);
  EXPECT_FALSE(buy->orderInFlight());
  buy->submit();
  EXPECT_EQ(confirms.size(), 3);
  EXPECT_EQ(sent.size(), 1);
}

// The two causes are tried one at a time: first the units are missing with a valid user id, then
// the units are there and the id is 0. Both end with the same toast, no overlay and a form that
// can submit again.
TEST_F(TradeFormSubmitTest, NoOrderWithoutTheUnitsOrTheUserId) {
  TradeBuyLogic* buy = readyBuy();
  unitsLoaded = false;
  submitAndConfirm(buy);
  userId = 0;
  unitsLoaded = true;
  submitAndConfirm(buy);
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_EQ(toast.texts.mid(toast.texts.size() - 2),
            QStringList({"账户信息未加载，请稍后再试", "账户信息未加载，请稍后再试"}));
  EXPECT_TRUE(overlay.calls.isEmpty());
  EXPECT_FALSE(buy->orderInFlight());
}

TEST_F(TradeFormSubmitTest, AnAnswerForAnotherSecurityOnlyToasts) {
  TradeBuyLogic* buy = readyBuy();
  submitAndConfirm(buy);
  // The user moves on to another security while the first order is still travelling. Its late
  // acceptance must not clear the figures typed for the new one.
  choose(buy, ashare, rulesOf(100, 100), 10);
  buy->numberChange(QStringLiteral("500"));
  sent[0].handler(OrderReplyFrames::replyOf(0));
  EXPECT_EQ(toast.texts.last(), "委托请求成功");
  EXPECT_EQ(buy->state()->tradeNumVC->text(), "500");
  EXPECT_EQ(buy->state()->tradePriceVC->text(), "10.00");
}

// Each case breaks one condition of a form that would otherwise pass. Exactly one toast is
// expected, so the checks have to stop at the first failure. A null `toast` means that only the
// number of toasts is checked, not the wording.
TEST_F(TradeFormSubmitTest, EveryFailingCheckStopsBeforeTheDialog) {
  const struct {
    const char* what;
    std::function<void(TradeBuyLogic*)> spoil;
    const char* toast;
  } cases[] = {
      {"frozen", [this](TradeBuyLogic*) { frozen = true; }, "冻结不可操作"},
      {"no price", [](TradeBuyLogic* b) { b->state()->tradePriceVC->clear(); }, "请输入交易价格"},
      {"no quantity", [](TradeBuyLogic* b) { b->state()->tradeNumVC->clear(); }, "请输入交易数量"},
      {"closed market", [](TradeBuyLogic* b) { b->state()->changeModel->isTradeTime = 0; }, nullptr},
      {"beyond the affordable quantity", [](TradeBuyLogic* b) { b->state()->tradeNumVC->setText("50,000"); }, nullptr},
      {"odd lot", [](TradeBuyLogic* b) { b->state()->tradeNumVC->setText("150"); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // `frozen` belongs to the fixture and would otherwise carry over from the first case, hiding
    // the check that a later case is after.
    frozen = false;
    TradeBuyLogic* buy = readyBuy();
    // Counted after the form is filled, so that a toast from the set-up is not taken for the
    // refusal. The quantity cases then fail on their figures: 50,000 at 2.50 costs 125,000 against
    // 100,000 in cash, and 150 is no multiple of the lot of 100.
    const qsizetype toasts = toast.texts.size();
    c.spoil(buy);
    buy->submit();
    EXPECT_TRUE(confirms.isEmpty());
    EXPECT_TRUE(sent.isEmpty());
    ASSERT_EQ(toast.texts.size(), toasts + 1);
    if (c.toast) {
      EXPECT_EQ(toast.texts.last(), QString::fromUtf8(c.toast));
    }
    EXPECT_FALSE(buy->orderInFlight());
  }
}

TEST_F(TradeFormSubmitTest, AnOrganisationUserCannotSubmitAndNeitherCanAFormWithoutItsUser) {
  // -1 marks the organisation user, and the empty optional a form that does not know its user yet.
  // An unknown user is treated like a barred one. Besides the direct call, Return in the price
  // field and Tab on a part button are tried, as hiding the button alone would leave the keys
  // open.
  for (std::optional<qint64> organ : {std::optional<qint64>(-1), std::optional<qint64>()}) {
    formUser.organUserType = organ;
    TradeBuyLogic* buy = readyBuy();
    bindFocus(buy->state());
    EXPECT_FALSE(buy->showsSubmit());
    buy->submit();
    buy->state()->tradePriceFocus->requestFocus();
    press(Qt::Key_Return);
    buy->state()->partFocus[3]->requestFocus();
    press(Qt::Key_Tab);
    EXPECT_TRUE(confirms.isEmpty());
  }
}
