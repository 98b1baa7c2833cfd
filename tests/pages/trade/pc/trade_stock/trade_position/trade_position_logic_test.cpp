/*
 * Drives the logic behind the position list: market filters, sort cycles, selection by click or
 * arrow key, and the answers to quotes and socket pushes. A test puts holdings into the shared
 * position map, asks for a filter or a sort, and reads back positionList, which holds codes in
 * display order rather than the positions themselves. Selection lives in two places that must
 * agree, the flag on the map entry and selectedPosition in the state. What the logic asks of its
 * surroundings (clicked stocks, toasts, questions) is recorded by the fixture and checked there.
 */
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"

#include "pages/trade/pc/trade_stock/trade_list_fixture.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/socket_push.h"
#include "utils/eventbus/trade_changes.h"

#include <QSignalSpy>

class TradePositionLogicTest : public TradeListFixture {
 protected:
  void SetUp() override {
    TradeListFixture::SetUp();
    positions = new TradePositionLogic(logic, recordingServices());
    // The parent owns the object from here on and deletes it, so no test may delete it.
    positions->setParent(&context);  // started by the tests that need it
  }

  // Three markets: HK "B1", A-share "A2", US "C3".
  void holdThreeMarkets() {
    // The values give each order its own sequence: by "no" it is 600519, 00700, AAPL; by code
    // 00700, 600519, AAPL; by price AAPL (190), 00700 (368.4), 600519 (1500). Keep them distinct
    // when editing, or a wrong sort could pass.
    hold(QStringLiteral("00700_XHKG"), 1, QStringLiteral("B1"), 1000, 368.4);
    hold(QStringLiteral("600519_XSHG"), 3, QStringLiteral("A2"), 200, 1500);
    hold(QStringLiteral("AAPL_XNAS"), 2, QStringLiteral("C3"), 50, 190);
  }

  TradePositionLogic* positions = nullptr;
};

TEST_F(TradePositionLogicTest, MarketTabsShowAShareUnderAllAndShanghaiShenzhenAndUsOnlyUnderAll) {
  holdThreeMarkets();
  struct Case {
    int type;
    QStringList expected;
  };
  const Case cases[] = {
      {TradePositionState::kAll, {"600519_XSHG", "00700_XHKG", "AAPL_XNAS"}},  // by "no"
      {TradePositionState::kHongKong, {"00700_XHKG"}},
      {TradePositionState::kShanghaiShenzhen, {"600519_XSHG"}},
  };
  for (const Case& c : cases) {
    // Setting the type also rebuilds the list, so no separate filterPositionList() is needed
    // before reading it.
    positions->changePositionListType(c.type);
    EXPECT_EQ(positions->state()->positionList, c.expected) << c.type;
  }
}

TEST_F(TradePositionLogicTest, TitleTapsCycleTheirPairThenBackToNo) {
  holdThreeMarkets();
  // Builds the list for the first time; the sorts below then reorder it.
  positions->filterPositionList();
  const QStringList byNo{"600519_XSHG", "00700_XHKG", "AAPL_XNAS"};
  positions->sortCode();
  EXPECT_EQ(positions->state()->positionList, (QStringList{"00700_XHKG", "600519_XSHG", "AAPL_XNAS"}));
  positions->sortCode();
  EXPECT_EQ(positions->state()->positionList, (QStringList{"AAPL_XNAS", "600519_XSHG", "00700_XHKG"}));
  // The third tap on the same title drops the sort instead of starting again at ascending.
  positions->sortCode();
  EXPECT_EQ(positions->state()->sortType, TradePositionLogic::kByNo);
  EXPECT_EQ(positions->state()->positionList, byNo);

  // Leaves the code title halfway through its cycle. The price tap must start its own pair at
  // ascending; if the step carried over, the result would be the descending order 600519, 00700,
  // AAPL.
  positions->sortCode();
  positions->sortPrice();  // while sorted by code: price ascending
  EXPECT_EQ(positions->state()->sortType, TradePositionLogic::kPriceUp);
  EXPECT_EQ(positions->state()->positionList, (QStringList{"AAPL_XNAS", "00700_XHKG", "600519_XSHG"}));
}

TEST_F(TradePositionLogicTest, SortSurvivesAFilterChangeAndAReload) {
  holdThreeMarkets();
  positions->filterPositionList();
  positions->sortTotalValue();
  positions->sortTotalValue();  // descending value
  // Writes new values straight into the map, so the list knows nothing of them until it is
  // rebuilt: 15000 for 600519, 3684 for 00700 and 1900 for AAPL.
  for (PositionMap::Entry& e : state->positionMap.entries()) e.position.totalValue = e.position.currentPrice * 10;
  positions->changePositionListType(TradePositionState::kAll);
  EXPECT_EQ(positions->state()->positionList, (QStringList{"600519_XSHG", "00700_XHKG", "AAPL_XNAS"}));
  // The expected order above equals the one by "no", so the sort type has to be checked as well to
  // show that the sort was kept.
  EXPECT_EQ(positions->state()->sortType, TradePositionLogic::kValueDown);
}

TEST_F(TradePositionLogicTest, AQuoteRecomputesItsRowWithoutReorderingTheList) {
  holdThreeMarkets();
  positions->filterPositionList();
  // Ascending price puts AAPL (190) in row 0. The quote of 9999 would send it to the last row if
  // the list were sorted again.
  positions->sortPrice();
  const QStringList before = positions->state()->positionList;
  QSignalSpy changed(logic, &MainLogic::positionsChanged);
  QSignalSpy reordered(positions, &TradePositionLogic::listChanged);
  YsHqInfo quote;
  quote.contractNo1 = QStringLiteral("AAPL_XNAS");
  quote.qLastPrice = 9999;
  logic->onMarket(quote);
  EXPECT_EQ(positions->state()->positionList, before);
  EXPECT_EQ(reordered.count(), 0);
  // An ASSERT, because first() on an empty spy would be invalid.
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.first().first().toStringList(), QStringList{"AAPL_XNAS"});
  // Makes sure that row 0 is the quoted stock before its price is read through positionAt(0).
  ASSERT_EQ(before.first(), QStringLiteral("AAPL_XNAS"));
  ASSERT_TRUE(positions->positionAt(0));
  EXPECT_DOUBLE_EQ(positions->positionAt(0)->currentPrice, 9999);
}

TEST_F(TradePositionLogicTest, RowClickSelectsInTheMapAndHandsTheStockToTheForm) {
  holdThreeMarkets();
  positions->filterPositionList();
  positions->onPositionClick(QStringLiteral("00700_XHKG"));
  // The second click must also clear the flag the first one set, since one row at a time is
  // selected.
  positions->onPositionClick(QStringLiteral("AAPL_XNAS"));
  EXPECT_FALSE(state->positionMap.find(QStringLiteral("00700_XHKG"))->selected);
  EXPECT_TRUE(state->positionMap.find(QStringLiteral("AAPL_XNAS"))->selected);
  ASSERT_TRUE(positions->state()->selectedPosition);
  EXPECT_EQ(positions->state()->selectedPosition->innerCode, QStringLiteral("AAPL_XNAS"));
  EXPECT_EQ(clicked, (QStringList{"00700_XHKG", "AAPL_XNAS"}));
}

TEST_F(TradePositionLogicTest, ArrowKeysMoveTheSelectionWrapAndScroll) {
  // Rows by "no": A2 (row 0), B1 (row 1), C3 (row 2).
  struct Case {
    const char* what;
    int filter;
    QString selected;  // empty: none
    bool down;
    QString expected;  // empty: nothing happens
    int scrollRow;
  };
  const Case cases[] = {
      {"nothing selected, Down", TradePositionState::kAll, "", true, "600519_XSHG", 0},
      {"nothing selected, Up", TradePositionState::kAll, "", false, "600519_XSHG", 0},
      {"Down moves on", TradePositionState::kAll, "600519_XSHG", true, "00700_XHKG", 1},
      {"Down after the last wraps", TradePositionState::kAll, "AAPL_XNAS", true, "600519_XSHG", 0},
      {"Up before the first wraps", TradePositionState::kAll, "600519_XSHG", false, "AAPL_XNAS", 2},
      {"Down with the selection filtered out", TradePositionState::kHongKong, "AAPL_XNAS", true, "00700_XHKG", 0},
      {"Up with the selection filtered out", TradePositionState::kHongKong, "AAPL_XNAS", false, "00700_XHKG", 0},
      {"empty list", TradePositionState::kShanghaiShenzhen, "", true, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state->positionMap.clear();
    holdThreeMarkets();
    if (c.filter == TradePositionState::kShanghaiShenzhen) state->positionMap.clear();
    // The state outlives the loop pass, so the selection of the case before has to be dropped by
    // hand.
    positions->state()->selectedPosition.reset();
    // The click comes before the case's own filter, which lets that filter remove the selected
    // row: with AAPL selected and Hong Kong shown, 00700 is the one row left and both arrows go to
    // row 0.
    if (!c.selected.isEmpty()) {
      positions->filterPositionList();
      positions->onPositionClick(c.selected);
    }
    positions->changePositionListType(c.filter);
    // The click made while preparing the case was recorded too; from here on the list holds just
    // what the key causes.
    clicked.clear();
    QSignalSpy scrolls(positions, &TradePositionLogic::scrollRequested);
    if (c.down)
      positions->keyBoardDown();
    else
      positions->keyBoardUp();
    if (c.expected.isEmpty()) {
      EXPECT_TRUE(clicked.isEmpty());
      EXPECT_EQ(scrolls.count(), 0);
      continue;
    }
    EXPECT_EQ(clicked, QStringList{c.expected});
    EXPECT_TRUE(state->positionMap.find(c.expected)->selected);
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls.first().first().toInt(), c.scrollRow);
  }
}

TEST_F(TradePositionLogicTest, APositionPushClearsTheSelectionSoCloseAsksForOne) {
  holdThreeMarkets();
  // Needed for the push below to reach the logic.
  positions->onInit();
  positions->onPositionClick(QStringLiteral("00700_XHKG"));
  // Shown first so that the check further down proves the push hid it.
  overlay.show();
  SocketPushes::announce(SocketPushes::Push::kPositionRefresh);
  // The effect of a push is waited for rather than expected at once.
  ASSERT_TRUE(waitUntil([&] { return !positions->state()->selectedPosition; }));
  EXPECT_FALSE(overlay.showing);
  positions->closePosition();
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(toast.texts.last(), QStringLiteral("请先选择一个持仓"));
}

// Pushes come while the user types elsewhere: they leave the keyboard focus
// where it is; the user's page change brings it to the list.
TEST_F(TradePositionLogicTest, TheEndOfAReloadRefiltersAndOnlyThePageChangeFocuses) {
  positions->onInit();
  holdThreeMarkets();
  QSignalSpy focus(positions, &TradePositionLogic::focusRequested);
  SocketPushes::announce(SocketPushes::Push::kPositionRefreshOver);
  // Nothing here calls filterPositionList(), so the three rows can come only from the push.
  ASSERT_TRUE(waitUntil([&] { return positions->state()->positionList.size() == 3; }));
  EXPECT_EQ(focus.count(), 0);
  positions->onPositionClick(QStringLiteral("00700_XHKG"));
  // Drops whatever the click may have asked for, so that the next count concerns the push alone.
  focus.clear();
  SocketPushes::announce(SocketPushes::Push::kPositionRefresh);
  ASSERT_TRUE(waitUntil([&] { return !positions->state()->selectedPosition; }));
  EXPECT_EQ(focus.count(), 0);
  // Leaves for page 1 and returns to page 0; the wait ends once a focus request has come.
  TradeChanges::announceListPage(1, 0);
  TradeChanges::announceListPage(0, 0);
  ASSERT_TRUE(waitUntil([&] { return focus.count() == 1; }));
}

TEST_F(TradePositionLogicTest, OrderActionsHideOnlyForAnExplicitMinusOne) {
  // Zero is the case that matters: a test for "not positive" would hide the actions here as well.
  state->organUserType = 0;
  EXPECT_FALSE(positions->hidesOrderActions());
  state->organUserType = 1;
  EXPECT_FALSE(positions->hidesOrderActions());
  state->organUserType = -1;
  EXPECT_TRUE(positions->hidesOrderActions());
}
