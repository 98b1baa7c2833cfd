/*
 * Follows the watchlist controller from the page being shown, through the load and its snapshot,
 * to live quotes, keys and clicks. The tests play the server by running the callbacks kept by the
 * fixture, and send page changes and quotes the way the rest of the program would. What the
 * controller does shows in its state, its signals, the recorded requests and the stocks it asks to
 * open. Events are drained before a listener's result is read, and time moves only with the fake
 * clock.
 */
#include "pages/optional/optional_fixture.h"

#include "pages/main/main_state.h"
#include "pages/optional/optional_sort.h"
#include "support/main_navigation_steps.h"
#include "support/socket_push.h"
#include "utils/eventbus/display_changes.h"

#include <QSignalSpy>

#include <vector>

// Load, tabs, snapshot, subscription and live quotes of the watchlist.
class OptionalLogicTest : public OptionalFixture {};

// Showing the page loads the list, tapping it again while it is shown does not, and leaving it
// makes the next visit load afresh.
TEST_F(OptionalLogicTest, NothingLoadsAtStartAndPageOneLoadsOnceUntilLeft) {
  start();
  EXPECT_TRUE(loads.isEmpty());
  servePageChange(MainState::kOptional);
  EXPECT_EQ(loads.size(), 1);
  servePageChange(MainState::kOptional, true);
  EXPECT_EQ(loads.size(), 1) << "the rail tapped again only moves the focus";
  servePageChange(MainState::kStock);
  servePageChange(MainState::kOptional);
  EXPECT_EQ(loads.size(), 2);
}

TEST_F(OptionalLogicTest, AnEmptyWatchlistAsksNoSnapshotAndLeavesTheKeySetEmpty) {
  start();
  QObject listener;
  int chosen = 0;
  MainNavigation::onChooseStock(&listener, [&](const std::shared_ptr<const StockInfo>&, StockChoice) { ++chosen; });
  // One group of stocks without entries, which is not the same as a reply without groups.
  load(watchlist({group({})}));
  drainEvents();
  EXPECT_EQ(state->totalCount, 0);
  EXPECT_EQ(state->shownCount, 0);
  EXPECT_TRUE(ticks.isEmpty());
  EXPECT_EQ(chosen, 0);
  // The old keys are removed and no add follows, so an empty list leaves nothing subscribed.
  EXPECT_EQ(sockets, QStringList{QStringLiteral("watchlist:delete")});
}

TEST_F(OptionalLogicTest, GroupsOfOtherTypesChangeNothingYetRebuildAskAndSubscribe) {
  start();
  load(mixed());
  // What the first load recorded is cleared, so the counts below belong to the second reply alone.
  ticks.clear();
  sockets.clear();
  QSignalSpy resets(logic, &OptionalLogic::listsReset);
  // The group's type is not that of stocks, so the four old entries stay. The lists are still
  // reset once, one snapshot is asked for, and the keys are deleted and added again, which makes
  // the two socket entries.
  load(watchlist({group({info("00005_XHKG", 1)}, 1)}));
  EXPECT_EQ(allCodes().size(), 4);
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(ticks.size(), 1);
  EXPECT_EQ(sockets.size(), 2);
}

TEST_F(OptionalLogicTest, TheLastGroupOfStocksWinsUnknownCodesAreSkippedAndDuplicatesStay) {
  start();
  // The second group replaces the first, so 600000 is gone. NOPE_XHKG is not in the universe and
  // is skipped, while 00700 is listed twice on purpose.
  load(watchlist({group({info("600000_XSHG", 3)}),
                  group({info("00700_XHKG", 1), info("NOPE_XHKG", 1), info("00700_XHKG", 1), info("AAPL_XNAS", 2)})}));
  EXPECT_EQ(allCodes(), (QStringList{"00700_XHKG", "00700_XHKG", "AAPL_XNAS"}));
  EXPECT_EQ(state->stockHKListMaps.size(), 2);
  EXPECT_EQ(state->stockUSListMaps.size(), 1);
  EXPECT_TRUE(state->stockHSListMaps.isEmpty());
  EXPECT_EQ(sockets.last(), QStringLiteral("watchlist:add:00700_XHKG,AAPL_XNAS")) << "a code is subscribed once";
  ASSERT_EQ(ticks.size(), 1);
  // Unlike the subscription, the snapshot request repeats a doubled code, and it ends with a
  // comma.
  EXPECT_EQ(ticks[0].codes, QStringLiteral("00700_XHKG,00700_XHKG,AAPL_XNAS,"));
  ticks[0].success(tickReply({tick("00700_XHKG", 321, 1)}));
  EXPECT_EQ(state->stockList[0]->lastPrice, 321);
  EXPECT_EQ(state->stockList[1]->lastPrice, 10) << "the snapshot fills the first entry of a code";
}

TEST_F(OptionalLogicTest, EntriesAreTheWatchlistsOwnCopiesWithTheRepliesPricesAndHeldFlags) {
  // Set before the load, since the flag is looked up while the entries are built.
  held << QStringLiteral("00700_XHKG");
  start();
  load(mixed());
  // Copies the shared pointer, so the universe's own record can be compared with the entry after
  // the quote.
  const StockRef universe = *splash.stockListMaps.find(QStringLiteral("00700_XHKG"));
  const StockRef& entry = state->stockHKListMaps.first();
  EXPECT_NE(entry.get(), universe.get());
  EXPECT_EQ(entry->lastPrice, 320.2);
  EXPECT_EQ(entry->riseNum, -1);
  // The universe's record has a bid of 0.99, which must not turn up here.
  EXPECT_EQ(entry->bidPrices, StockInfo::zeroPrices()) << "quote fields start at their defaults";
  EXPECT_TRUE(entry->held);
  EXPECT_FALSE(state->stockHSListMaps.first()->held);
  pushQuote(quote(QStringLiteral("00700_XHKG"), 330, 9.8));
  EXPECT_EQ(entry->lastPrice, 330);
  EXPECT_EQ(universe->lastPrice, 1) << "quotes never touch the universe's records";
}

TEST_F(OptionalLogicTest, AReloadKeepsTabRuleCursorAndSelectionByCode) {
  start();
  load(mixed());
  logic->onChooseMarket(1);  // 沪深
  // The first tap gives rule 1, which runs from high to low, so row 1 of this tab is 000001.
  logic->sort(QStringLiteral("代码"));
  state->cursorRow = 1;
  logic->onStockClick(state->stockList[1]);
  // The code is copied because the reload replaces the entries. The selection has to be found
  // again by code, not by pointer.
  const QString chosen = state->stockList[1]->innerCode;
  load(mixed());
  EXPECT_EQ(state->marketTab, OptionalState::kShanghaiShenzhen);
  EXPECT_EQ(state->sortRule, 1);
  EXPECT_EQ(state->cursorRow, 1);
  for (const StockRef& e : state->stockAllListMaps)
    EXPECT_EQ(e->selected, e->innerCode == chosen) << e->innerCode.toStdString();
}

TEST_F(OptionalLogicTest, SortRulesFollowTheHeaderAndOrderEntriesStably) {
  start();
  load(watchlist({group({info("A03", 3, 1700.5, 1, 0.73), info("A1", 3, 190.1, 0, 0), info("B2", 3, 320.2, -4, -1.29),
                         info("a0", 3, 10.5, 0.1, 0.96)})}));
  ticks[0].success(tickReply({}));
  // Bids are set by hand because the list reply carries none. B2 is left without one to show where
  // such an entry is placed.
  state->stockListMaps.value("A03")->bidPrices = {1700.4};
  state->stockListMaps.value("A1")->bidPrices = {190.0};
  state->stockListMaps.value("B2")->bidPrices = {};
  state->stockListMaps.value("a0")->bidPrices = {10.49};
  // One expected order serves both the shown and the full list, as the tab with all stocks is
  // chosen throughout.
  struct Step {
    const char* tap;  // header key, or nullptr to set `rule`
    int rule;
    QStringList order;
  };
  // Three taps on the code header step through rules 1, 2 and 0. The market header shares those
  // rules, which is why the name header right after it continues with 2. Plain ascending order
  // puts capitals before "a0". Rule 10 goes by the first bid from low to high, so B2 without a bid
  // leads, followed by 10.49, 190 and 1700.4.
  const QList<Step> steps{
      {nullptr, 0, {"A03", "A1", "B2", "a0"}},  {"代码", 1, {"a0", "B2", "A1", "A03"}},
      {"代码", 2, {"A03", "A1", "B2", "a0"}},   {"代码", 0, {"A03", "A1", "B2", "a0"}},
      {"最新价", 3, {"A03", "B2", "A1", "a0"}}, {"涨跌幅", 7, {"a0", "A03", "A1", "B2"}},
      {nullptr, 10, {"B2", "a0", "A1", "A03"}}, {"交易市场", 1, {"a0", "B2", "A1", "A03"}},
      {"名称", 2, {"A03", "A1", "B2", "a0"}},
  };
  for (const Step& step : steps) {
    if (step.tap) {
      logic->sort(QString::fromUtf8(step.tap));
    } else {
      state->sortRule = step.rule;
      // Setting the rule alone reorders nothing; calling this with the current tab applies it.
      logic->changeMarket(state->marketTab);
    }
    EXPECT_EQ(state->sortRule, step.rule) << (step.tap ? step.tap : "set");
    EXPECT_EQ(shownCodes(), step.order) << "rule " << step.rule;
    EXPECT_EQ(allCodes(), step.order) << "rule " << step.rule;
  }
  // Equal values keep their order; a rule out of range leaves the list.
  state->sortRule = 31;
  // Holds the same entries in their present order, so the comparison below would show a single
  // swap.
  QList<StockRef> kept = state->stockList;
  sortByRule(*state);
  EXPECT_EQ(state->stockList, kept);
}

TEST_F(OptionalLogicTest, ATabChangeAsksNothingAndALateSnapshotSkipsTheOldTabsCodes) {
  start();
  load(mixed());
  ASSERT_EQ(ticks.size(), 1);
  EXPECT_EQ(ticks[0].businType, 2);
  // The request follows the sorted order and not the order of the reply, which began with 600000.
  EXPECT_EQ(ticks[0].codes, QStringLiteral("000001_XSHE,00700_XHKG,600000_XSHG,AAPL_XNAS,"));
  logic->onChooseMarket(2);  // 港股
  EXPECT_EQ(ticks.size(), 1);
  EXPECT_EQ(shownCodes(), QStringList{"00700_XHKG"});
  logic->onChooseMarket(2);
  EXPECT_EQ(state->marketTab, OptionalState::kHongKong) << "the chosen tab again changes nothing";
  // This answers the request made while all stocks were shown. 600000 keeps its 10.5 instead of
  // taking 12, and 00700, still shown, takes 321.
  ticks[0].success(tickReply({tick("600000_XSHG", 12, 1), tick("00700_XHKG", 321, 1)}));
  EXPECT_EQ(state->stockHSListMaps.first()->lastPrice, 10.5) << "600000 is not shown any more";
  EXPECT_EQ(state->stockList[0]->lastPrice, 321);
  EXPECT_TRUE(state->stockList[0]->askPrices.isEmpty()) << "snapshot lists as they come";

  BaseResponse failure;
  failure.msg = QStringLiteral("行情服务繁忙");
  // The failure callback of the same request is run to see the server's message reach the
  // customer.
  ticks[0].error(failure);
  EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("行情服务繁忙")});
}

TEST_F(OptionalLogicTest, TheSnapshotChoosesTheFirstShownEntryOnlyIfNoneIsChosen) {
  start();
  QObject listener;
  QList<std::pair<QString, bool>> chosen;
  MainNavigation::onChooseStock(&listener, [&](const std::shared_ptr<const StockInfo>& stock, StockChoice choice) {
    chosen.append({stock->innerCode, choice.onlyIfNone});
  });
  load(mixed());
  // An empty snapshot is enough to start the choice, since it depends on the reply arriving and
  // not on its prices.
  ticks[0].success(tickReply({}));
  drainEvents();
  ASSERT_EQ(chosen.size(), 1);
  // The first entry after sorting is chosen, not the reply's first, which was 600000. The flag
  // below lets a stock that is already chosen stay.
  EXPECT_EQ(chosen[0].first, QStringLiteral("000001_XSHE"));
  EXPECT_TRUE(chosen[0].second);
}

TEST_F(OptionalLogicTest, QuotesReachEveryEntryOfTheirCodeInAnyTabAndAreFlushedOncePerFrame) {
  start();
  load(watchlist({group({info("00700_XHKG", 1), info("AAPL_XNAS", 2), info("AAPL_XNAS", 2)})}));
  logic->onChooseMarket(2);  // 港股: the US entries are not shown
  QList<std::vector<int>> shown, all;
  QObject listener;  // the controller outlives the body: its tear-down would still report rows
  QObject::connect(logic, &OptionalLogic::shownRowsChanged, &listener,
                   [&](const std::vector<int>& rows) { shown << rows; });
  QObject::connect(logic, &OptionalLogic::allRowsChanged, &listener,
                   [&](const std::vector<int>& rows) { all << rows; });
  // The last of the thousand quotes is 190 + 999 × 0.01 = 199.99, which is the price both entries
  // must end with.
  for (int i = 0; i < 1000; ++i) logic->handleMarket(quote(QStringLiteral("AAPL_XNAS"), 190 + i * 0.01, 1));
  // A code outside the watchlist must add no row to the flush.
  logic->handleMarket(quote(QStringLiteral("ZZZ_XNAS"), 1, 1));
  // One step of 20 ms lets the collected rows go out. The thousand quotes give a single signal
  // with rows 1 and 2, as 00700 holds row 0.
  clock.advance(20);
  drainEvents();
  EXPECT_TRUE(shown.isEmpty());
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0], (std::vector<int>{1, 2}));
  for (const StockRef& e : state->stockUSListMaps) EXPECT_NEAR(e->lastPrice, 199.99, 1e-9);
  // The page away: quotes still apply; nothing re-sorts.
  servePageChange(MainState::kStock);
  // Sorting by price puts AAPL at 199.99 before 00700 at 10. The quote of 999 would turn that
  // round if it re-sorted the list.
  logic->sort(QStringLiteral("最新价"));
  pushQuote(quote(QStringLiteral("00700_XHKG"), 999, 1));
  EXPECT_EQ(state->stockList[0]->lastPrice, 999);
  EXPECT_EQ(allCodes().first(), QStringLiteral("AAPL_XNAS"));
}

TEST_F(OptionalLogicTest, KeysMoveTheSharedCursorWithinTheShownTabOnly) {
  start();
  load(mixed());
  state->listHeight = 500;
  QSignalSpy scrolls(logic, &OptionalLogic::scrollRequested);
  QObject listener;
  QStringList opened;
  MainNavigation::onChooseStock(&listener, [&](const std::shared_ptr<const StockInfo>& stock, StockChoice choice) {
    // Choices that merely fill an empty selection are left out, so what remains was opened by the
    // user.
    if (!choice.onlyIfNone) opened << stock->innerCode;
  });
  // The cursor starts on row 0, so there is nothing above it and the key is not taken.
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Up, false));
  EXPECT_TRUE(logic->handleKeyDown(Qt::Key_Down, false));
  EXPECT_EQ(state->cursorRow, 1);
  EXPECT_TRUE(state->stockList[1]->selected);
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Down, true)) << "auto-repeat";
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Enter, false)) << "the keypad's Enter";
  EXPECT_TRUE(logic->handleKeyDown(Qt::Key_Return, false));
  drainEvents();
  // Row 1 of the sorted list is 00700, after 000001.
  EXPECT_EQ(opened, QStringList{"00700_XHKG"});
  // Row 3 is valid among all four stocks but lies outside the Hong Kong tab. The page's keys must
  // leave the cursor alone there, while the side lists below still move from it to row 2.
  state->cursorRow = 3;
  logic->onChooseMarket(2);  // one row
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Down, false));
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_F5, false));
  EXPECT_FALSE(logic->handleKeyDown(Qt::Key_Up, false)) << "row 2 is past the tab's end";
  EXPECT_EQ(state->cursorRow, 3);
  // Side lists: arrows over the whole list, no F5 or Enter.
  EXPECT_EQ(logic->handleSideKeyDown(Qt::Key_Up, false), 2);
  // -1 means that the key was not taken; otherwise the result is the new row.
  EXPECT_EQ(logic->handleSideKeyDown(Qt::Key_Return, false), -1);
  EXPECT_EQ(logic->handleSideKeyDown(Qt::Key_F5, false), -1);
}

TEST_F(OptionalLogicTest, ClicksShareTheCursorBetweenPageAndSideListsAndDragsAreNoClicks) {
  start();
  load(mixed());
  QObject listener;
  QStringList opened;
  MainNavigation::onChooseStock(&listener, [&](const std::shared_ptr<const StockInfo>& stock, StockChoice choice) {
    if (!choice.onlyIfNone) opened << stock->innerCode;
  });
  logic->onPointerDown(QPointF(100, 100));
  EXPECT_EQ(logic->onSidePointerUp(3), OptionalLogic::Tap::Single);
  EXPECT_EQ(state->cursorRow, 3) << "a side-list click moves the page's cursor";
  // The page's release comes 300 ms after the side list's on the same row, and together they open
  // the stock once.
  clock.advance(300);
  logic->onPointerDown(QPointF(100, 100));
  logic->onPointerUp(3);
  drainEvents();
  EXPECT_EQ(opened.size(), 1) << "a second release on the row within 500 ms";
  // More than 500 ms pass, so the next press is not paired with the earlier clicks.
  clock.advance(600);
  logic->onPointerDown(QPointF(100, 100));
  logic->onPointerMove(QPointF(104.5, 104.5));  // distance grows by 6.4
  // The release after the drag is no click: the cursor stays on row 3 and row 1 is not selected. A
  // side-list release without a new press is refused as well.
  logic->onPointerUp(1);
  EXPECT_EQ(state->cursorRow, 3);
  EXPECT_FALSE(state->stockList[1]->selected);
  EXPECT_EQ(logic->onSidePointerUp(1), OptionalLogic::Tap::None);
}

TEST_F(OptionalLogicTest, TheFocusFollowsOnlyWhileThePageIsShown) {
  start();
  QSignalSpy focus(logic, &OptionalLogic::focusRequested);
  servePageChange(MainState::kStock);
  load(mixed());                          // started by the detail page
  logic->sort(QStringLiteral("最新价"));  // a side-list header tap
  EXPECT_EQ(focus.count(), 0);
  servePageChange(MainState::kOptional);
  // Answers the load that showing the page has asked for. The count after it is a lower limit, so
  // further focus requests do not fail the test.
  loads.takeLast()(mixed());
  EXPECT_GE(focus.count(), 2);
}

TEST_F(OptionalLogicTest, ALanguageChangeKeepsTheMarkedTab) {
  start();
  load(mixed());
  logic->onChooseMarket(2);
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  // The tab buttons must keep their mark on the Hong Kong tab after the change of language.
  EXPECT_TRUE(state->marketBtn[2].isSelected);
  EXPECT_FALSE(state->marketBtn[0].isSelected);
  // Choosing the tab that is already chosen does nothing, so four rows show that the controller
  // still had Hong Kong as its tab.
  logic->onChooseMarket(0);
  EXPECT_EQ(state->shownCount, 4);
}

TEST_F(OptionalLogicTest, RepliesQuotesAndEventsAfterTheCloseAreDropped) {
  start();
  load(mixed());
  logic->getOptionalList();
  // Both callbacks are taken before the close and run after it, as replies still on their way
  // would be.
  auto late = loads.takeLast();
  auto lateTick = ticks.takeLast();
  logic->onClose();
  // Taken over, this empty list would bring the total to 0. It must stay at 4.
  late(watchlist({group({})}));
  lateTick.success(tickReply({tick("600000_XSHG", 99, 1)}));
  // Neither the snapshot's 99 nor this 98 may replace the loaded price of 10.5.
  pushQuote(quote(QStringLiteral("600000_XSHG"), 98, 1));
  // Showing the page would normally start a load, so the empty `loads` shows that a closed
  // controller no longer listens.
  servePageChange(MainState::kOptional);
  EXPECT_EQ(state->totalCount, 4);
  EXPECT_EQ(state->stockListMaps.value(QStringLiteral("600000_XSHG"))->lastPrice, 10.5);
  EXPECT_TRUE(loads.isEmpty());
}
