/*
 * Tests closing one selected position or all of them, from the tap to the toast. After the
 * confirmation the controller takes the trading rules from the front form or asks for them, builds
 * the order, sends it and shows the outcome. The fixture records the questions, rule requests and
 * sends, and the test answers them by hand in that order, so it can check the state between any
 * two steps. Loading indicator, toasts, reloads and watchlist entries show how a run ended.
 */
#include "pages/trade/pc/trade_stock/order_answer.h"
#include "pages/trade/pc/trade_stock/trade_list_fixture.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"

class TradePositionCloseTest : public TradeListFixture {
 protected:
  void SetUp() override {
    TradeListFixture::SetUp();
    positions = new TradePositionLogic(logic, recordingServices());
    positions->setParent(&context);  // started by the tests that need it
  }

  // Selects `innerCode`, taps "平仓" and confirms.
  void closeConfirmed(const QString& innerCode) {
    positions->filterPositionList();
    positions->onPositionClick(innerCode);
    positions->closePosition();
    // Exactly one question may be recorded, so a test that closes several times has to clear the
    // list in between.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, QStringLiteral("平仓"));
    EXPECT_EQ(questions[0].message, QStringLiteral("您确认将所选持仓合约平仓吗?"));
    confirmLast();
  }

  TradePositionLogic* positions = nullptr;
};

TEST_F(TradePositionCloseTest, CloseUsesTheFrontFormsRulesForItsOwnStock) {
  hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"), 1250, 3.5);
  // With rules at hand for this very stock the order goes out at once and no rules are asked for.
  // 1250 becomes 1200 and 3.5 becomes 3.46.
  frontRules.insert(QStringLiteral("00700_XHKG"), rulesOf());
  closeConfirmed(QStringLiteral("00700_XHKG"));
  EXPECT_TRUE(rulesAsks.isEmpty());
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends[0].order->orderQty, 1200);
  EXPECT_DOUBLE_EQ(sends[0].order->orderPrice, 3.46);
  EXPECT_EQ(sends[0].order->orderDirection, 2);
  EXPECT_TRUE(overlay.showing);
  EXPECT_TRUE(watchlistAdds.isEmpty());  // not before the answer

  // The first argument picks the recorded send, the second is the reply; code 0 means accepted.
  answer(0, replyOf(0));
  EXPECT_FALSE(overlay.showing);
  EXPECT_EQ(toast.texts.last(), QStringLiteral("委托请求成功"));
  EXPECT_EQ(watchlistAdds, QStringList{"00700_XHKG"});
}

TEST_F(TradePositionCloseTest, AnotherStocksFormRulesAreNotUsedTheRulesAreAskedForThePosition) {
  StockPositionInfo& held = hold(QStringLiteral("600519_XSHG"), 3, QStringLiteral("1"), -300, 12.345);
  // These rules belong to another stock, so using them could round the quantity or price wrongly.
  // The request has to carry the position's own stock id.
  frontRules.insert(QStringLiteral("00700_XHKG"), rulesOf(1000));
  closeConfirmed(QStringLiteral("600519_XSHG"));
  ASSERT_EQ(rulesAsks.size(), 1);
  EXPECT_EQ(rulesAsks[0].stockId, held.stockId);
  rulesAsks[0].done(rulesOf());
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends[0].order->orderQty, 300);
  EXPECT_EQ(sends[0].order->orderDirection, 1);  // a short is bought back
  EXPECT_DOUBLE_EQ(sends[0].order->orderPrice, 12.22);
  EXPECT_EQ(sends[0].order->unitId, 2002);  // "CNY" goes to the CNH unit
}

TEST_F(TradePositionCloseTest, RefusedCloseSendsNothingAndSaysWhy) {
  struct Case {
    const char* what;
    qint64 available;
    double price;
    std::optional<MinChangeInfo> rules;
    bool units;
    QString toast;
  };
  // The front form has no rules here, so each case gets as far as asking for them, and the refusal
  // follows only once they are answered.
  const Case cases[] = {
      {"rules query failed", 1000, 10, std::nullopt, true, "股票配置信息错误，请联系客户经理"},
      {"trading unit 0", 1000, 10, rulesOf(0), true, "股票配置信息错误，请联系客户经理"},
      {"nothing closable", 0, 10, rulesOf(), true, "可平数量为0"},
      {"no price", 1000, 0, rulesOf(), true, "价格必须大于0"},
      {"units not loaded", 1000, 10, rulesOf(), false, "账户信息未加载，请稍后再试"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so position, question and rule request are reset each time. The
    // toasts pile up, which is why only the last one is compared.
    state->positionMap.clear();
    questions.clear();
    rulesAsks.clear();
    hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"), c.available, c.price);
    unitsLoaded = c.units;
    closeConfirmed(QStringLiteral("00700_XHKG"));
    ASSERT_EQ(rulesAsks.size(), 1);
    rulesAsks[0].done(c.rules);
    EXPECT_TRUE(sends.isEmpty());
    EXPECT_FALSE(overlay.showing);
    EXPECT_EQ(toast.texts.last(), c.toast);
  }
}

TEST_F(TradePositionCloseTest, FrozenUserOrNoSelectionGetsNoQuestion) {
  hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"));
  positions->closePosition();
  EXPECT_EQ(toast.texts.last(), QStringLiteral("请先选择一个持仓"));
  frozen = true;
  positions->onPositionClick(QStringLiteral("00700_XHKG"));
  positions->closePosition();
  positions->closeAllPosition();
  // The first toast is the missing selection from above, so it is skipped. The two that follow
  // show that closing one and closing all both stop at the frozen notice.
  EXPECT_EQ(toast.texts.mid(1), (QStringList{"frozen-notice", "frozen-notice"}));
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(TradePositionCloseTest, TheConfirmedPositionIsClosedEvenWhenAReloadClearedTheSelection) {
  hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"), 500, 20);
  positions->filterPositionList();
  positions->onPositionClick(QStringLiteral("00700_XHKG"));
  positions->closePosition();
  positions->refreshList(0, false);  // a push clears the selection while the question shows
  // With the selection and the map both gone, the order can come only from the position remembered
  // when the question was asked.
  state->positionMap.clear();
  confirmLast();
  ASSERT_EQ(rulesAsks.size(), 1);
  rulesAsks[0].done(rulesOf());
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends[0].order->orderQty, 500);
}

TEST_F(TradePositionCloseTest, AnAnswerOtherThanAcceptanceIsShownAndAnUnansweredOrderReloadsTheOrders) {
  struct Case {
    const char* what;
    TradeReply reply;
    QString toast;
    int reloads;
  };
  // After a closed connection, a timeout or an unreadable reply the order may still have reached
  // the server, so the outcome is called unknown and the open orders are reloaded once. A refusal
  // is a clear answer, and an order never written cannot be open, so neither reloads.
  const Case cases[] = {
      {"refused", replyOf(3, QStringLiteral("可用资金不足")), "可用资金不足", 0},
      {"connection closed before the reply", failed(TradeReply::Failure::Closed), OrderAnswer::unknownText(), 1},
      {"timed out", failed(TradeReply::Failure::TimedOut), OrderAnswer::unknownText(), 1},
      {"a reply that cannot be read", OrderReplyFrames::undecodable(), OrderAnswer::unknownText(), 1},
      {"never written", failed(TradeReply::Failure::Dropped), TradeReply::disconnectedText(), 0},
  };
  hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"), 500, 20);
  frontRules.insert(QStringLiteral("00700_XHKG"), rulesOf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sends, questions and reloads start from zero in each case, because the checks use index 0
    // and exact counts.
    sends.clear();
    questions.clear();
    openOrderReloads = 0;
    closeConfirmed(QStringLiteral("00700_XHKG"));
    answer(0, c.reply);
    EXPECT_FALSE(overlay.showing);
    EXPECT_EQ(toast.texts.last(), c.toast);
    EXPECT_EQ(openOrderReloads, c.reloads);
  }
}

// Adds three positions in different markets and the confirmation of closing them all.
class TradePositionCloseAllTest : public TradePositionCloseTest {
 protected:
  // Three positions in map order: HK long, A-share short, US long.
  void holdThree() {
    // Inserted in the order their keys sort, with "0" before "6" before "A", so the stock ids
    // 1000, 1001 and 1002 follow map order.
    hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("3"), 1250, 3.5);
    hold(QStringLiteral("600519_XSHG"), 3, QStringLiteral("1"), -300, 12.345);
    hold(QStringLiteral("AAPL_XNAS"), 2, QStringLiteral("2"), 50, 7.77);
  }
  void confirmCloseAll() {
    positions->closeAllPosition();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].title, QStringLiteral("全部平仓"));
    EXPECT_EQ(questions[0].message, QStringLiteral("您确认将所有持仓合约平仓吗?"));
    confirmLast();
  }
};

TEST_F(TradePositionCloseAllTest, RulesAreAskedInMapOrderEachAfterThePreviousAnswer) {
  holdThree();
  positions->changePositionListType(TradePositionState::kHongKong);  // the filter does not apply
  confirmCloseAll();
  // Only the first request is out; the second appears after the first is answered, and so on.
  ASSERT_EQ(rulesAsks.size(), 1);
  EXPECT_FALSE(overlay.showing);
  state->positionMap.clear();  // a reload meanwhile does not change the set
  rulesAsks[0].done(rulesOf());
  ASSERT_EQ(rulesAsks.size(), 2);
  rulesAsks[1].done(rulesOf());
  ASSERT_EQ(rulesAsks.size(), 3);
  // No order leaves until the last rules are in, even though two positions could be sent by now.
  EXPECT_TRUE(sends.isEmpty());
  // A trading unit and minimum of 1, so the 50 US shares need no rounding.
  rulesAsks[2].done(rulesOf(1, 1));
  EXPECT_EQ(rulesAsks[0].stockId, 1000);
  EXPECT_EQ(rulesAsks[1].stockId, 1001);
  EXPECT_EQ(rulesAsks[2].stockId, 1002);

  ASSERT_EQ(sends.size(), 3);
  EXPECT_TRUE(overlay.showing);
  EXPECT_EQ(sends[0].order->orderQty, 1200);
  EXPECT_EQ(sends[1].order->orderQty, 300);
  EXPECT_EQ(sends[1].order->orderDirection, 1);
  EXPECT_DOUBLE_EQ(sends[2].order->orderPrice, 7.692);
  // The answers come out of order, and the indicator stays until the third is in. The batch then
  // gives one success toast and, unlike a single close, adds nothing to the watchlist.
  answer(1, replyOf(0));
  answer(0, replyOf(0));
  EXPECT_TRUE(overlay.showing);
  EXPECT_TRUE(toast.texts.isEmpty());
  answer(2, replyOf(0));
  EXPECT_FALSE(overlay.showing);
  EXPECT_EQ(toast.texts, QStringList{"委托请求成功"});
  EXPECT_TRUE(watchlistAdds.isEmpty());
}

TEST_F(TradePositionCloseAllTest, PositionsWithoutRulesOrQuantityAreSkippedSilently) {
  holdThree();
  confirmCloseAll();
  // The first position gets no rules and the second a trading unit of 0. Both drop out without a
  // toast, and only the US position, stock id 1002, is sent.
  rulesAsks[0].done(std::nullopt);
  rulesAsks[1].done(rulesOf(0));
  rulesAsks[2].done(rulesOf(1, 1));
  ASSERT_EQ(sends.size(), 1);
  EXPECT_EQ(sends[0].order->stockId, 1002);
  EXPECT_TRUE(toast.texts.isEmpty());
}

TEST_F(TradePositionCloseAllTest, AnEmptyBatchSaysSoWithoutTheIndicator) {
  // Nothing is closable in the first position and the second has no price, so both get rules but
  // neither makes an order.
  hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("1"), 0, 3.5);
  hold(QStringLiteral("AAPL_XNAS"), 2, QStringLiteral("2"), 50, 0);
  confirmCloseAll();
  rulesAsks[0].done(rulesOf());
  rulesAsks[1].done(rulesOf());
  EXPECT_TRUE(sends.isEmpty());
  // An empty call list means the indicator was not touched at all, rather than shown and hidden
  // again.
  EXPECT_EQ(overlay.calls, QStringList());
  EXPECT_EQ(toast.texts, QStringList{"没有可平持仓"});
}

TEST_F(TradePositionCloseAllTest, OneRefusalShowsItsMessageOnceAndNeverSuccess) {
  holdThree();
  confirmCloseAll();
  // Each request exists only after the previous one is answered, so the entries have to be
  // answered in index order.
  for (int i = 0; i < 3; ++i) rulesAsks[i].done(rulesOf(1, 1));
  answer(0, replyOf(0));
  // The first refusal ends the run and hides the indicator, although order 1 is still open. Its
  // later refusal must not toast again, and the acceptance of order 0 must not count as success.
  answer(2, replyOf(7, QStringLiteral("超过可平数量")));
  EXPECT_FALSE(overlay.showing);
  answer(1, replyOf(8, QStringLiteral("第二个拒绝")));
  EXPECT_EQ(toast.texts, QStringList{"超过可平数量"});
}

TEST_F(TradePositionCloseAllTest, ATimedOutOrderEndsTheRunWithTheUnknownOutcomeAndOneReload) {
  holdThree();
  confirmCloseAll();
  for (int i = 0; i < 3; ++i) rulesAsks[i].done(rulesOf(1, 1));
  answer(0, replyOf(0));
  answer(1, failed(TradeReply::Failure::TimedOut));
  // The first timeout has already ended the run, so the second adds neither a toast nor another
  // reload.
  answer(2, failed(TradeReply::Failure::TimedOut));
  EXPECT_FALSE(overlay.showing);
  EXPECT_EQ(toast.texts, QStringList{OrderAnswer::unknownText()});
  EXPECT_EQ(openOrderReloads, 1);
}

TEST_F(TradePositionCloseAllTest, NothingWithoutASecuritiesLoginOrWithAnEmptyMap) {
  // Two silent exits: first positions but no login, then a login but no positions. Neither asks a
  // question nor toasts.
  stockLogin = false;
  holdThree();
  positions->closeAllPosition();
  stockLogin = true;
  state->positionMap.clear();
  positions->closeAllPosition();
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(toast.texts.isEmpty());
}
