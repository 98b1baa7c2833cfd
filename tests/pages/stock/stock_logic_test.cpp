/*
 * Drives the stock controller without a page: a test shows a security, taps or pushes quotes,
 * answers the stored requests and checks the state, the toasts and what was asked for. A security
 * is shown either directly through onStockClick, which loads at once, or through a served choice,
 * which loads nothing until the page is active. Quotes enter through the push path or straight
 * through handleMarket. The fixture's clock is moved by hand, so sessions and delays do not depend
 * on real time.
 */
#include "pages/main/main_state.h"
#include "pages/stock/stock_chart_tabs.h"
#include "pages/stock/stock_logic_fixture.h"
#include "support/main_navigation_steps.h"
#include "support/socket_push.h"
#include "utils/eventbus/display_changes.h"

using namespace chart_fixture;

class StockLogicTest : public StockLogicFixture {
 protected:
  void activate() { servePageChange(MainState::kStock); }
  // Before activate() a choice changes the shown security but sends no chart request; the page
  // change then starts the loading.
  void choose(const QString& code, StockChoice choice = {}) { serveStockChoice(universe(code), choice); }
};

// One click must send one snapshot request, one watchlist question, one sessions request and one
// minute request, and no candle request, because tab 0 is selected.
TEST_F(StockLogicTest, ShowingASecurityAsksEverythingOnceForIt) {
  stock->onStockClick(*universe(QStringLiteral("00700_XHKG")));
  EXPECT_TRUE(sockets.contains(QStringLiteral("single:00700_XHKG")));
  ASSERT_EQ(stockTicks.size(), 1);
  EXPECT_EQ(stockTicks[0].code, QStringLiteral("00700_XHKG"));
  EXPECT_EQ(stockTicks[0].businType, 5);
  // The watchlist question and the sessions request carry the numeric id, while the snapshot and
  // the routing key carry the inner code.
  const QString id = QString::number(universe(QStringLiteral("00700_XHKG"))->id);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0].id, id);
  ASSERT_EQ(chart.sessions.size(), 1);
  EXPECT_EQ(chart.sessions[0].request.id, id);
  ASSERT_EQ(chart.minutes.size(), 1);
  EXPECT_TRUE(chart.klines.isEmpty());
  EXPECT_EQ(st->decimals(), 3);
  EXPECT_EQ(st->kChartType, StockChartTabs::titles(false));

  // The same security again from the side list: nothing.
  stock->onSideListTap(universe(QStringLiteral("00700_XHKG")));
  EXPECT_EQ(stockTicks.size(), 1);
  EXPECT_EQ(chart.minutes.size(), 1);
}

TEST_F(StockLogicTest, SideListOpensOnTimeSharingWhileChoosingKeepsTheTab) {
  activate();
  choose(QStringLiteral("600000_XSHG"));
  stock->onTabTap(6);
  EXPECT_EQ(chart.klines.last().request.klineType, 24);

  // The chosen security inherits tab 6, so its first chart request is for candles and not for
  // minutes.
  choose(QStringLiteral("000001_XSHE"));
  EXPECT_EQ(st->kChartSelectedType(), 6);
  EXPECT_EQ(chart.klines.last().request.contractNo, QStringLiteral("000001_XSHE"));
  EXPECT_EQ(chart.klines.last().request.limit, 500);

  stock->onSideListTap(universe(QStringLiteral("600519_XSHG")));
  EXPECT_EQ(st->kChartSelectedType(), 0);
  EXPECT_EQ(chart.minutes.last().request.contractNo, QStringLiteral("600519_XSHG"));
  // The new security must not inherit the scroll position of the candles shown before.
  EXPECT_TRUE(st->chart->resetScroll());
}

TEST_F(StockLogicTest, DelayedRepliesOfAnEarlierSecurityChangeNothing) {
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  // Taking the requests out keeps the first security's callbacks at hand while the lists fill with
  // those of the second.
  auto tickA = stockTicks.takeLast();
  auto questionA = questions.takeLast();
  auto sessionsA = chart.sessions.takeLast();
  auto minuteA = chart.minutes.takeLast();

  stock->onStockClick(*universe(QStringLiteral("00700_XHKG")));
  // Replies of all four kinds arrive after the switch, and the snapshot even both succeeds and
  // fails, so each path has to notice by itself that its security is no longer shown.
  tickA.success(tickReply({tick(QStringLiteral("600000_XSHG"), 9.9, 0.1)}));
  tickA.error(BaseResponse(QStringLiteral("1"), QStringLiteral("late failure")));
  questionA.callback(BaseResponse(QStringLiteral("0"), QString(), true));
  sessionsA.callback(sessionsReply(kAShareSessions));
  minuteA.success(minuteReply({QStringLiteral("20231115093100")}));

  EXPECT_EQ(st->stockInfo->innerCode, QStringLiteral("00700_XHKG"));
  EXPECT_EQ(st->stockInfo->lastPrice, 1) << "the universe copy's price, not A's snapshot";
  EXPECT_FALSE(st->isOptionalBtn.isSelected);
  EXPECT_TRUE(st->chart->tradeTimes().isEmpty());
  EXPECT_FALSE(st->chart->minuteResp());
  EXPECT_TRUE(toasts.texts.isEmpty());
}

TEST_F(StockLogicTest, SnapshotCopiesOnlyTheShownCodeAndFailuresToast) {
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  // The foreign tick comes first on purpose: taking the first entry would give 50, while matching
  // by code gives 10.5.
  stockTicks.last().success(
      tickReply({tick(QStringLiteral("000001_XSHE"), 50, 1), tick(QStringLiteral("600000_XSHG"), 10.5, 0.5)}));
  EXPECT_EQ(st->stockInfo->lastPrice, 10.5);
  EXPECT_EQ(st->stockInfo->riseNum, 0.5);
  EXPECT_EQ(universe(QStringLiteral("600000_XSHG"))->lastPrice, 1) << "the universe's record is not the page's";

  stock->onStockClick(*universe(QStringLiteral("000001_XSHE")));
  stockTicks.last().error(BaseResponse(QStringLiteral("1"), QStringLiteral("代码不存在")));
  // The reply's own message becomes the toast, and the whole list is compared, so the successful
  // snapshot before it must have shown none.
  EXPECT_EQ(toasts.texts, QStringList{QStringLiteral("代码不存在")});
}

TEST_F(StockLogicTest, LiveQuotesUpdateTheSecurityTicksAndChart) {
  // Ten o'clock lies inside the morning session, hence the 09:30-11:30 expected below.
  clock.advanceTo(at(QStringLiteral("20231115100000")));
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  answerChart();
  ASSERT_TRUE(st->chart->minuteParam());
  EXPECT_EQ(st->currentSession(), QStringLiteral("09:30-11:30"));

  // The second quote has quantity 0, so it moves the price to 10.9 but leaves the single row at
  // 10.8. The third belongs to another security and must change neither the price, the rows nor
  // the chart.
  pushQuote(liveQuote("600000_XSHG", "2023-11-15 09:32:10", 10.8, 300));
  pushQuote(liveQuote("600000_XSHG", "2023-11-15 09:32:20", 10.9, 0));
  pushQuote(liveQuote("000001_XSHE", "2023-11-15 09:32:30", 55, 100));

  EXPECT_EQ(st->stockInfo->lastPrice, 10.9);
  ASSERT_EQ(st->tickList.size(), 1u) << "a quote of quantity 0 adds no row";
  EXPECT_EQ(st->tickList.front().price, 10.8);
  EXPECT_EQ(st->tickList.front().num, 300);
  EXPECT_EQ(st->tickList.front().time, QStringLiteral("2023-11-15 09:32:10"));
  const MinuteInfo& newest = st->chart->minuteParam()->list.last();
  EXPECT_EQ(newest.price, 10.9);
  // A point is stamped with the end of its minute: 09:32:20 falls in the minute ending 09:33, so
  // the quote opens a new point after the loaded 09:31 and 09:32.
  EXPECT_EQ(newest.timeStr, QStringLiteral("20231115093300"));
  EXPECT_EQ(universe(QStringLiteral("600000_XSHG"))->lastPrice, 1);
}

TEST_F(StockLogicTest, TickListKeepsTheNewestTwoThousand) {
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  for (int i = 1; i <= 2500; ++i) stock->handleMarket(liveQuote("600000_XSHG", "2023-11-15 09:32:10", 10, i));
  ASSERT_EQ(st->tickList.size(), StockState::kTickListCap);
  EXPECT_EQ(st->tickList.front().num, 2500);
  // New rows enter at the front and the oldest leave at the back. Quantities 2500 down to 501 make
  // 2000 rows, so 1 to 500 are gone.
  EXPECT_EQ(st->tickList.back().num, 501);
}

TEST_F(StockLogicTest, ChoosingOnAnInactivePageClearsTheOldChartAtOnce) {
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  answerChart();
  stock->handleMarket(liveQuote("600000_XSHG", "2023-11-15 09:32:10", 10, 5));
  ASSERT_TRUE(st->chart->minuteParam());

  // The page was never activated here, so this choice must drop the old minutes and ticks itself,
  // without waiting for a new load to replace them.
  choose(QStringLiteral("000001_XSHE"));
  EXPECT_EQ(st->stockInfo->innerCode, QStringLiteral("000001_XSHE"));
  EXPECT_FALSE(st->chart->minuteParam());
  EXPECT_TRUE(st->tickList.empty());
  EXPECT_EQ(chart.minutes.size(), 1) << "nothing loads before the page shows";

  // A live quote must not start a chart on its own while the new security's minutes have not been
  // loaded.
  stock->handleMarket(liveQuote("000001_XSHE", "2023-11-15 09:33:10", 20, 5));
  EXPECT_FALSE(st->chart->minuteParam());

  activate();
  EXPECT_EQ(chart.minutes.last().request.contractNo, QStringLiteral("000001_XSHE"));
  // Whatever the quote before activation left behind, the list starts empty once the page shows.
  EXPECT_TRUE(st->tickList.empty());
}

TEST_F(StockLogicTest, OnlyIfNoneIsIgnoredOnceASecurityIsShown) {
  choose(QStringLiteral("600000_XSHG"), {.onlyIfNone = true});
  EXPECT_EQ(st->stockInfo->innerCode, QStringLiteral("600000_XSHG"));
  // A security is shown by now, so a choice meant to fill an empty page is dropped.
  choose(QStringLiteral("000001_XSHE"), {.onlyIfNone = true});
  EXPECT_EQ(st->stockInfo->innerCode, QStringLiteral("600000_XSHG"));
}

TEST_F(StockLogicTest, EnteringThePageSubscribesOrLoadsTheWatchlistAndReloads) {
  activate();
  EXPECT_EQ(loads.size(), 1) << "an empty watchlist is loaded";
  EXPECT_TRUE(chart.minutes.isEmpty()) << "nothing shown yet";
  // Fills the watchlist, so that the second entry below has something to subscribe to instead of
  // loading again.
  loads.takeLast()(mixed());
  // Leaves the page, because another activate() counts as entering it only after a change to a
  // different page.
  servePageChange(MainState::kMarket);
  // Forgets the subscriptions made so far, so the count below covers the second entry alone.
  sockets.clear();
  choose(QStringLiteral("600000_XSHG"));
  activate();
  EXPECT_TRUE(loads.isEmpty());
  EXPECT_TRUE(sockets.filter(QStringLiteral("watchlist:add:")).size() == 1);
  EXPECT_EQ(chart.minutes.size(), 1);
  // Staying on the page reloads nothing more.
  activate();
  EXPECT_EQ(chart.minutes.size(), 1);
}

TEST_F(StockLogicTest, IndexTabsSurviveALanguageSwitch) {
  activate();
  // The index tabs follow from the flag in the choice; the security itself is the same one that
  // gets the stock tabs elsewhere.
  choose(QStringLiteral("600000_XSHG"), {.isIndex = true});
  stock->onTabTap(5);
  EXPECT_EQ(chart.klines.last().request.klineType, 168);
  // The locale changes before the announcement, so the titles rebuilt in response are already
  // English.
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  // The rebuild has to use the index titles again. The selection is kept as a position, so 5 must
  // still mean the weekly tab tapped before the switch.
  EXPECT_EQ(st->kChartType, StockChartTabs::titles(true));
  EXPECT_EQ(st->kChartType[5], QStringLiteral("Weekly"));
  EXPECT_EQ(st->kChartSelectedType(), 5);
}

TEST_F(StockLogicTest, LoadMoreWaitsForTheDragToRestOneSecond) {
  activate();
  choose(QStringLiteral("600000_XSHG"));
  stock->onTabTap(1);
  chart.sessions.last().callback(sessionsReply(kAShareSessions));
  chart.klines.last().success(minuteCandles(498));
  const qsizetype asked = chart.klines.size();
  // A further drag restarts the wait. With calls at 0 and 500 ms, nothing is asked at 1499 ms, and
  // the single request goes out at 1500 ms.
  stock->onLoadMore();
  clock.advance(500);
  stock->onLoadMore();
  clock.advance(999);
  EXPECT_EQ(chart.klines.size(), asked);
  clock.advance(1);
  ASSERT_EQ(chart.klines.size(), asked + 1);
  // The request asks for a larger limit, 700, against the 498 candles already held.
  EXPECT_EQ(chart.klines.last().request.limit, 700);
}

TEST_F(StockLogicTest, WatchlistToggleAddsAndRemoves) {
  // The watchlist question stays unanswered, so the button is unselected and the first tap means
  // add.
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  const QString id = QString::number(universe(QStringLiteral("600000_XSHG"))->id);
  stock->onOptionalTap();
  ASSERT_EQ(adds.size(), 1);
  EXPECT_EQ(adds[0].id, id);
  // Compared as a difference, because the watchlist controller may have asked for loads before
  // this point.
  const qsizetype loadsBefore = loads.size();
  adds[0].callback(BaseResponse(QStringLiteral("0"), QString()));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("添加自选成功"));
  EXPECT_EQ(loads.size(), loadsBefore + 1) << "the watchlist reloads";
  EXPECT_TRUE(st->isOptionalBtn.isSelected);
  EXPECT_EQ(dismissals, 1);

  // The successful add selected the button, which turns the same tap into a delete.
  stock->onOptionalTap();
  ASSERT_EQ(deletes.size(), 1);
  EXPECT_EQ(deletes[0].id, id);
  deletes[0].callback(BaseResponse(QStringLiteral("0"), QString()));
  EXPECT_EQ(toasts.texts.last(), QStringLiteral("删除自选成功"));
  EXPECT_FALSE(st->isOptionalBtn.isSelected);
}

TEST_F(StockLogicTest, AFrozenUserGetsTheNoticeAndNoRequest) {
  stock->onStockClick(*universe(QStringLiteral("600000_XSHG")));
  frozen = true;
  stock->onOptionalTap();
  stock->onOrderTap();
  EXPECT_TRUE(adds.isEmpty());
  // Both taps are refused, so the same notice appears twice.
  EXPECT_EQ(toasts.texts, QStringList({Texts::tr(QStringLiteral("当前状态不能操作此功能！")),
                                       Texts::tr(QStringLiteral("当前状态不能操作此功能！"))}));
  frozen = false;
  stock->onOrderTap();
  EXPECT_EQ(toasts.texts.size(), 2) << "the order button of a user who is not frozen does nothing";
}

TEST_F(StockLogicTest, FullScreenHidesBothPanelsAndShowsBothAfter) {
  stock->showOptionalListBtnClick();
  // Selected means that the panel is open, while the title names what the next tap will do; a
  // folded left panel therefore offers to unfold.
  EXPECT_FALSE(st->showOptionalListBtn.isSelected);
  EXPECT_EQ(st->showOptionalListBtn.title, QStringLiteral("展开左侧"));
  stock->fullScreenBtnClick();
  EXPECT_TRUE(st->fullScreenBtn.isSelected);
  EXPECT_EQ(st->fullScreenBtn.title, QStringLiteral("收起全屏"));
  EXPECT_FALSE(st->showOptionalListBtn.isSelected);
  EXPECT_FALSE(st->showStockDetailBtn.isSelected);
  stock->fullScreenBtnClick();
  EXPECT_EQ(st->fullScreenBtn.title, QStringLiteral("全屏"));
  // Leaving full screen does not bring back the earlier layout: the left list had been folded by
  // hand and is opened as well.
  EXPECT_TRUE(st->showOptionalListBtn.isSelected);
  EXPECT_TRUE(st->showStockDetailBtn.isSelected);
  EXPECT_EQ(st->showStockDetailBtn.title, QStringLiteral("收起右侧"));
}
