/*
 * Drives the build-store order controller without its page: a test makes a quote, opens a
 * controller on it, edits the texts of its state and confirms, then compares toasts, signals and
 * recorded requests. The state is both the input and the output, so the tests write to the same
 * text controllers that the page's fields would fill. A request stays pending until the test
 * answers or fails it, and while it is pending a further confirm sends nothing. Clock, wallet and
 * rate table belong to the fixture and are set before the step that depends on them.
 */
#include "pages/trade/pc/trade_options/build_store/build_store_logic.h"
#include "pages/trade/pc/trade_options/option_fixture.h"

#include <QSignalSpy>

class BuildStoreLogicTest : public OptionFixture {
 protected:
  // A quote of `principal` 万 at `rate` in `cny` for 00700.
  InquiryInfo quote(const QString& principal, const QString& rate = QStringLiteral("5.00%"),
                    const QString& cny = QStringLiteral("HKD")) {
    // The inserts replace or add keys of the sample inquiry, so a test varies just the amount,
    // rate and currency. The dereference below needs a sample that parses.
    QJsonObject json = inquiryJson(31011, 2, rate);
    json.insert("principal", principal);
    json.insert("cny", cny);
    json.insert("structs", "100%");
    json.insert("timeLimit", "1M");
    return *InquiryInfo::fromJson(json);
  }
  BuildStoreLogic* open(const InquiryInfo& q) {
    logic = new BuildStoreLogic(recordingServices());
    // The owner has to be set before the scope opens, because the scope takes it from the
    // controller. The scope ends before the quote is loaded, so only the registration happens
    // under it.
    logic->setOwner(BuildStoreLogic::nextOwner());
    {
      ControllerRegistry::OwnerScope scope(logic->owner());
      ControllerRegistry::put(logic);
    }
    logic->updatePrice(q);
    s = logic->state();
    return logic;
  }
  // What "确定" shows (toasts) and sends (bodies).
  QStringList sureToasts() {
    // Clearing first leaves just the toasts of this confirm. An order it sends stays in the
    // recorded list until the test takes it.
    toast.texts.clear();
    logic->sure();
    return toast.texts;
  }

  // Both point at the latest opening; a second open() overwrites them, so anything kept from the
  // earlier controller has to be saved first.
  BuildStoreLogic* logic = nullptr;
  BuildStoreState* s = nullptr;
};

TEST_F(BuildStoreLogicTest, AQuoteAtTheMinimumIsNotEditableAndSkipsTheNotionalChecks) {
  // 10 万 is 100,000, exactly one step, so there is no other amount to choose and the field is
  // locked.
  open(quote("10"));
  EXPECT_FALSE(s->principalEditable);
  EXPECT_EQ(s->principalController.text(), "100,000");
  EXPECT_EQ(s->canApplyText, "100,000");
  // 150,000 is neither within the quote nor a whole step, so an order going out proves that both
  // checks were skipped. The price is still needed, as the limit way checks it.
  s->principalController.setText(QStringLiteral("150,000"));  // never reachable by typing, still not checked
  s->priceController.setText(QStringLiteral("365"));
  EXPECT_TRUE(sureToasts().isEmpty());
  EXPECT_EQ(take("order").size(), 1);
}

// The quote of 50 万 caps the notional at 500,000. 450,000 is under the cap but no multiple of
// 100,000, 600,000 is a multiple but over the cap, and 0 is a multiple but under the minimum. The
// twenty-digit text does not fit a 64-bit integer and must be refused, not wrapped into range.
TEST_F(BuildStoreLogicTest, TheNotionalMustBeAStepWithinTheQuote) {
  open(quote("50"));
  EXPECT_TRUE(s->principalEditable);
  EXPECT_EQ(s->principalController.text(), "500,000");
  s->priceController.setText(QStringLiteral("365"));
  const QString m = QStringLiteral("请填写10万至可申请名义本金以下的数值，且这个数值是10万的倍数!");
  const struct {
    const char* typed;
    bool accepted;
  } cases[] = {{"400000", true}, {"100000", true}, {"450000", false}, {"600000", false},
               {"0", false},     {"99999", false}, {"", false},       {"99999999999999999999", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    logic->reloadOptionRate(QString::fromLatin1(c.typed));
    const QStringList toasts = sureToasts();
    const QList<Call> sent = take("order");
    if (c.accepted) {
      EXPECT_TRUE(toasts.isEmpty());
      ASSERT_EQ(sent.size(), 1);
      // The refusal ends the pending order; without it the next accepted amount would send
      // nothing, since one order runs at a time.
      sent[0].fail(refused("x"));
      toast.texts.clear();
    } else {
      EXPECT_EQ(toasts, QStringList{m});
      EXPECT_TRUE(sent.isEmpty());
    }
  }
}

TEST_F(BuildStoreLogicTest, TheWaysCheckTheirOwnInput) {
  // The notional stays at the valid 500,000, so the price is the first thing refused. An empty
  // price and a zero price have different messages, and zero is recognised in either spelling.
  open(quote("50"));
  EXPECT_EQ(sureToasts(), QStringList{"请输入下单价格"});
  for (const char* zero : {"0", "0.00"}) {
    s->priceController.setText(QString::fromLatin1(zero));
    EXPECT_EQ(sureToasts(), QStringList{"下单价格不能为0"});
  }
  // 均价 at 15:55 for a Hong Kong underlying: the window is 15:55-15:55.
  clock.advanceTo(QDateTime(QDate(2026, 3, 5), QTime(15, 55)).toMSecsSinceEpoch());
  // With the price emptied, a single toast about the window shows that the average way does not
  // look at the price. An end equal to the start is refused as well as an earlier one.
  s->priceController.clear();
  logic->selectOrderWay(1);
  EXPECT_EQ(s->windowStart, "2026-03-05 15:55");
  EXPECT_EQ(s->windowEnd, "2026-03-05 15:55");
  EXPECT_EQ(sureToasts(), QStringList{"结束时间不能比开始时间早!"});
  // The market way passes with the same empty price and the same empty window, so neither is
  // checked for it.
  logic->selectOrderWay(2);
  EXPECT_TRUE(sureToasts().isEmpty());
  EXPECT_TRUE(take("order").first().body.contains(R"("priceType":"3")"));
}

TEST_F(BuildStoreLogicTest, TypingANotionalPutsThePickedWindowBack) {
  open(quote("50"));
  logic->selectOrderWay(1);
  // The default window starts fifteen minutes after the fixture's 10:00 and ends at 15:55 for a
  // Hong Kong underlying.
  EXPECT_EQ(s->windowStart, "2026-03-05 10:15");
  EXPECT_EQ(s->windowEnd, "2026-03-05 15:55");
  logic->setWindowTime(0, QTime(13, 0));
  logic->setWindowTime(1, QTime(14, 30));
  EXPECT_EQ(s->windowStart, "2026-03-05 13:00");
  // Retyping the notional recomputes more than the fee: the picked 13:00-14:30 is lost and the
  // default window returns. The typed digits also come back grouped.
  logic->reloadOptionRate(QStringLiteral("300000"));
  EXPECT_EQ(s->windowStart, "2026-03-05 10:15");
  EXPECT_EQ(s->windowEnd, "2026-03-05 15:55");
  EXPECT_EQ(s->principalController.text(), "300,000");
}

TEST_F(BuildStoreLogicTest, TheFeeIsExactAndAskedAboutWhenItMayExceedThePrincipal) {
  // 5% of 100,000 = 5,000.00 HKD.
  const struct {
    double wallet;
    bool asks;
  } cases[] = {{4999.99, true}, {5000.00, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wallet);
    // The fee is compared strictly: a wallet of 4,999.99 is short of 5,000.00 and asks, while one
    // of exactly 5,000.00 covers it and sends at once.
    wallet = c.wallet;
    open(quote("10"));
    EXPECT_EQ(s->feeText, "5,000.00");
    logic->selectOrderWay(2);
    // Each round has a new controller, so the spy is attached after open() and before the confirm.
    QSignalSpy asked(logic, &BuildStoreLogic::feeConfirmRequested);
    logic->sure();
    EXPECT_EQ(asked.size(), c.asks ? 1 : 0);
    const QList<Call> sent = take("order");
    EXPECT_EQ(sent.size(), c.asks ? 0 : 1);
    if (!sent.isEmpty()) {
      // The whole text is compared, which fixes key order, explicit nulls and number forms: the
      // fee keeps one decimal as 5000.0, and the market way still carries the window and an empty
      // price.
      EXPECT_EQ(sent[0].body.toStdString(),
                R"({"principal":"100000","orderTime":"10:15-15:55","orderType":"1","priceType":"3",)"
                R"("frozenFee":"5000.0","inquiryItemUid":"310110","commodityId":"10700","id":null,)"
                R"("ykMoney":null,"orderPrice":"","optionRate":"5.00%","principalEn":"100000",)"
                R"("cny":"HKD"})");
    }
    if (c.asks) {
      // The signal carries the finished request, and handing it back sends it without asking a
      // second time.
      logic->continueOrder(asked[0][0].value<ReqBuildUnderlyingOrder>());
      EXPECT_EQ(take("order").size(), 1);
    }
    // Clearing the registry and draining events finishes off this round's controller before the
    // next one registers.
    ControllerRegistry::clear();
    drainEvents();
  }
  // Rates that make cents of half a cent, and a rate that is no number.
  open(quote("50", "3.333%"));
  EXPECT_EQ(s->feeText, "16,665.00");
  // Grouped text is parsed too, and the fee is worked out even for an amount that confirming would
  // refuse.
  logic->reloadOptionRate(QStringLiteral("100,001"));
  EXPECT_EQ(s->feeCents, 333303);  // 3,333.03333 -> 3,333.03
  EXPECT_EQ(BuildStoreLogic::feeWireText(3333.03), "3333.03");
  open(quote("50", QString()));
  EXPECT_EQ(s->feeText, "0.00");
}

TEST_F(BuildStoreLogicTest, ACnyQuoteChargesInCnhConvertedForTheCheck) {
  splash.rateMaps.putIfAbsent("RATE_CNH_HKD_STOCK_BUY", RateInfo{"RATE_CNH_HKD_STOCK_BUY", "1.1"});
  // The fee is converted before the comparison: 5,000 × 1.1 = 5,500 is over 5,400. Comparing the
  // bare 5,000 with the wallet would ask nothing.
  wallet = 5400;  // 5,000 CNH is 5,500 HKD
  open(quote("10", "5%", "CNY"));
  EXPECT_EQ(s->orderCurrency, "CNH");
  s->priceController.setText(QStringLiteral("36.5"));
  QSignalSpy asked(logic, &BuildStoreLogic::feeConfirmRequested);
  logic->sure();
  ASSERT_EQ(asked.size(), 1);
  const auto request = asked[0][0].value<ReqBuildUnderlyingOrder>();
  EXPECT_EQ(request.cny.value_or(""), "CNH");
  EXPECT_EQ(request.orderTime.value_or(""), "10:15-15:55");  // the limit way sends the window too
  EXPECT_EQ(request.orderPrice.value_or(""), "36.5");
}

TEST_F(BuildStoreLogicTest, TodaysRatesReplaceTheTableAndResetTheNotional) {
  splash.rateMaps.putIfAbsent("RATE_CNH_HKD_STOCK_BUY", RateInfo{"RATE_CNH_HKD_STOCK_BUY", "1.1"});
  open(quote("50"));
  // Opening requests today's rates once, and the test holds the reply, so it can type before the
  // rates arrive.
  ASSERT_EQ(rateReplies.size(), 1);
  logic->reloadOptionRate(QStringLiteral("200000"));
  // An empty list keeps the table and the typing.
  rateReplies[0](*RespRate::fromJson(QJsonObject{{"code", "0"}, {"msg", ""}, {"data", QJsonArray()}}));
  EXPECT_EQ(splash.rateMaps.size(), 1);
  EXPECT_EQ(s->principalController.text(), "200,000");
  const QJsonArray rates{QJsonObject{{"name", "RATE_USD_HKD_STOCK_BUY"}, {"value", "7.8"}},
                         QJsonObject{{"name", "RATE_USD_HKD_STOCK_BUY"}, {"value", "7.9"}}};
  rateReplies[0](*RespRate::fromJson(QJsonObject{{"code", "0"}, {"msg", ""}, {"data", rates}}));
  // The size is the same as before but the content is not: the CNH entry is gone and the two USD
  // rows share one key.
  EXPECT_EQ(splash.rateMaps.size(), 1);
  EXPECT_EQ(splash.rateMaps.value("RATE_USD_HKD_STOCK_BUY").value, "7.8");  // the first of a name wins
  // Applying new rates loads the quote's full amount again, so the typed 200,000 is lost.
  EXPECT_EQ(s->principalController.text(), "500,000");
}

TEST_F(BuildStoreLogicTest, SuccessClosesUnregistersAndReloadsTheList) {
  open(quote("10"));
  s->priceController.setText(QStringLiteral("365"));
  logic->sure();
  QList<Call> sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  // A refusal shows the server's message and keeps the controller registered, so the user can
  // confirm again.
  sent[0].fail(refused("报价已失效"));
  EXPECT_EQ(toast.texts.last(), "报价已失效");
  EXPECT_TRUE(ControllerRegistry::isRegistered<BuildStoreLogic>());

  // Attached after the refused attempt, so the count below covers only the successful one.
  QSignalSpy closed(logic, &BuildStoreLogic::closeRequested);
  logic->sure();
  logic->sure();  // one order at a time
  sent = take("order");
  ASSERT_EQ(sent.size(), 1);
  sent[0].answer(ok());
  EXPECT_EQ(toast.texts.last(), "订单申请已提交!");
  EXPECT_EQ(closed.size(), 1);
  EXPECT_FALSE(ControllerRegistry::isRegistered<BuildStoreLogic>());
  EXPECT_EQ(inquiryReloads, 1);
}
