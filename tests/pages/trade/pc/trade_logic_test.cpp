/*
 * Checks the trade page's controller from the outside: tests choose securities, switch tabs, push
 * quotes and answer recorded requests, then read the state, the head texts and the chart
 * parameters. Much of it concerns timing: replies that arrive after another security was chosen,
 * quotes that arrive while the page is hidden, and delays measured on the test clock. The tests at
 * the end use the same controller with its chart pipeline, where sessions, candles and
 * time-sharing points are answered separately. Announcements and form changes are queued, so
 * events are drained before their effects are checked.
 */
#include "trade_fixture.h"

#include "pages/stock/stock_chart_pipeline.h"
#include "pages/trade/pc/trade_options/option_enquiry/option_enquiry_logic.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"
#include "pages/trade/pc/trade_stock/trade_stock_logic.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/eventbus/trade_changes.h"

#include <limits>

using TradeLogicTest = TradeFixture;

TEST_F(TradeLogicTest, TopTabsFollowTheReceiptsSwitch) {
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    customer->hideReceiptTradeValue = hidden;
    // The switch is set first and the controller started anew in each pass, so the tabs are built
    // with the new value.
    start();
    QStringList expected{QStringLiteral("证券交易"), QStringLiteral("期权交易")};
    if (!hidden) expected << QStringLiteral("共赢期权");
    EXPECT_EQ(tradeState->topTitles, expected);
  }
}

TEST_F(TradeLogicTest, ListTabsFollowLendingAndAlgorithms) {
  const QString position = QStringLiteral("持仓"), orders = QStringLiteral("委托"), algo = QStringLiteral("算法单"),
                history = QStringLiteral("历史"), pool = QStringLiteral("券池");
  struct Case {
    // Lending state 1 appends the pool tab at the end; algorithm state 1 inserts its tab before
    // the history, which moves the history from index 2 to 3.
    std::optional<qint64> rq, algo;
    QStringList titles;
  } cases[] = {
      {0, 2, {position, orders, history}},
      {1, 2, {position, orders, history, pool}},
      {0, 1, {position, orders, algo, history}},
      {1, 1, {position, orders, algo, history, pool}},
      {std::nullopt, std::nullopt, {position, orders, history}},  // an institution without the keys
      {2, 1, {position, orders, algo, history}},                  // any other lending state reads as none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titles.join(u',').toStdString());
    user.rqstate = c.rq;
    user.algorithmState = c.algo;
    start();
    EXPECT_EQ(tradeState->listTitles, c.titles);
    ASSERT_EQ(tradeState->listPages.size(), c.titles.size());
    // The order list keeps its index in every combination, so code that jumps to it by number need
    // not know which optional tabs exist.
    EXPECT_EQ(tradeState->listPages[TradeState::kOrderListPage], TradeListKind::OrderList);
  }
}

TEST_F(TradeLogicTest, AlgorithmSwitchRebuildsTheTabsAtOnceKeepingTheChosenTab) {
  user.algorithmState = 2;
  start();
  // Index 2 is the history while algorithms are off and the algorithm tab once they are on. What
  // survives the rebuild is the index, not the title.
  trade->changeListType(2);
  user.algorithmState = 1;
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  EXPECT_EQ(tradeState->listTitles[2], QStringLiteral("算法单"));
  EXPECT_EQ(tradeState->listSelectedType, 2);
  EXPECT_EQ(tradeState->pageController->page(), 2);
}

TEST_F(TradeLogicTest, ListEventsCarryTheAlgorithmicOrderForOneSecond) {
  start();
  recordListEvents();
  TradeChanges::skipToOrderPage(57);
  drainEvents();
  // The jump both selects the order tab and passes the id on to the list.
  EXPECT_EQ(listEvents, QStringList{QStringLiteral("1:57")});
  EXPECT_EQ(tradeState->algorithmId, 57);
  EXPECT_EQ(tradeState->listSelectedType, 1);

  // A tap on the shown "委托" tells the list to show everything again.
  trade->changeListType(1);
  drainEvents();
  EXPECT_EQ(listEvents.last(), QStringLiteral("1:0"));

  // The id stays in the state even after the tap that sent 0 to the list. The two advances check
  // both sides of the limit: still 57 one millisecond before it, 0 exactly on it.
  clock.advance(TradeLogic::kAlgorithmResetMs - 1);
  EXPECT_EQ(tradeState->algorithmId, 57);
  clock.advance(1);
  EXPECT_EQ(tradeState->algorithmId, 0);

  trade->changeListType(0);
  drainEvents();
  EXPECT_EQ(listEvents.last(), QStringLiteral("0:0"));
}

TEST_F(TradeLogicTest, QuotesApplyOnlyWhileThePageShows) {
  start();
  enterPage();
  trade->onStockClick(stock(QStringLiteral("00700_XHKG")));
  pushQuote(quote(QStringLiteral("00700_XHKG"), 320.4, 1.2, 0.38));
  EXPECT_DOUBLE_EQ(tradeState->stockInfo->lastPrice, 320.4);

  leavePage();
  // The price of 330 must not arrive: the page is hidden, so the record keeps 320.4.
  pushQuote(quote(QStringLiteral("00700_XHKG"), 330, 10.8, 3.38));
  EXPECT_DOUBLE_EQ(tradeState->stockInfo->lastPrice, 320.4);
  EXPECT_FALSE(tradeState->pageActive);

  // On return everything of the security is asked again.
  ticks.clear();
  sockets.clear();
  enterPage();
  ASSERT_EQ(ticks.size(), 1);
  EXPECT_EQ(ticks[0].innerCode, QStringLiteral("00700_XHKG"));
  // The subscription is renewed along with the snapshot, since both belong to a full reload of the
  // security.
  EXPECT_EQ(sockets, QStringList{QStringLiteral("single:00700_XHKG")});
}

TEST_F(TradeLogicTest, EntryRefreshesTheWatchlistAndATapOnTheSameTabOnlyFocuses) {
  start();
  QSignalSpy focus(trade, &TradeLogic::focusSideListRequested);
  // Choosing a security before entry gives the page something to reload; the snapshot request this
  // causes is cleared so that only those of the entry count.
  trade->onStockClick(stock(QStringLiteral("600000_XSHG")));
  ticks.clear();

  enterPage();
  EXPECT_EQ(watchlistCalls, QStringList{QStringLiteral("load")});  // the watchlist is empty: loaded
  EXPECT_EQ(ticks.size(), 1);
  EXPECT_EQ(focus.count(), 1);

  // The tap asks for the focus again, but requests neither a snapshot nor the watchlist.
  enterPage(true);
  EXPECT_EQ(ticks.size(), 1);
  EXPECT_EQ(watchlistCalls.size(), 1);
  EXPECT_EQ(focus.count(), 2);
}

TEST_F(TradeLogicTest, ChoosingTheShownSecurityReloadsItAndKeepsTheChartTab) {
  start();
  // Chosen before any security exists; the tab has to outlast both the reload of one security and
  // the change to another.
  trade->changeKChartType(4);
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  trade->onStockClick(a);
  // The second click on the same security is not skipped: it sends its own snapshot request and
  // subscription.
  trade->onStockClick(a);
  ASSERT_EQ(ticks.size(), 2);
  EXPECT_EQ(ticks[1].innerCode, QStringLiteral("600000_XSHG"));
  EXPECT_EQ(ticks[1].businType, 2);
  EXPECT_EQ(sockets.count(QStringLiteral("single:600000_XSHG")), 2);
  trade->onStockClick(stock(QStringLiteral("00700_XHKG")));
  EXPECT_EQ(tradeState->kChartSelectedType, 4);
}

TEST_F(TradeLogicTest, DecimalsFollowTheSecurity) {
  start();
  const struct {
    // The A-share gets two decimals, Hong Kong three, and the US security with stock type 6 three
    // as well.
    const char* code;
    int decimals;
  } cases[] = {{"600000_XSHG", 2}, {"00700_XHKG", 3}, {"F_XNYS", 3}};
  for (const auto& c : cases) {
    trade->onStockClick(stock(QString::fromLatin1(c.code)));
    EXPECT_EQ(tradeState->decimals, c.decimals) << c.code;
  }
}

TEST_F(TradeLogicTest, HeadTextsAndColour) {
  start();
  // With no security chosen every text is a placeholder, and the percent keeps its sign.
  TradeLogic::HeadTexts none = trade->headTexts();
  EXPECT_EQ(QStringList({none.code, none.name, none.price, none.change, none.percent}),
            QStringList({"--", "--", "--", "--", "--%"}));
  EXPECT_EQ(none.direction, 0);

  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  trade->onStockClick(a);
  // A security without a price yet shows zeros instead of dashes, with the price and change
  // already at its two decimals.
  TradeLogic::HeadTexts fresh = trade->headTexts();
  EXPECT_EQ(QStringList({fresh.price, fresh.change, fresh.percent}), QStringList({"0.00", "0.00", "0%"}));

  const struct {
    // Price and change are padded to the security's decimals, so 10 reads "10.00", while the
    // percent is printed without padding or rounding: 1.1999 stays "1.1999%" and 0 is "0%". The
    // direction is 1 for a rise, -1 for a fall and 0 for no change.
    double last, change, percent;
    const char* price;
    const char* changeText;
    const char* percentText;
    int direction;
  } cases[] = {
      {10.12, 0.12, 1.1999, "10.12", "0.12", "1.1999%", 1},
      {9.95, -0.05, -0.5, "9.95", "-0.05", "-0.5%", -1},
      {10, 0, 0, "10.00", "0.00", "0%", 0},
  };
  // Needed before the quotes below, which are applied only while the page shows.
  enterPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.price);
    pushQuote(quote(a->innerCode, c.last, c.change, c.percent));
    const TradeLogic::HeadTexts t = trade->headTexts();
    EXPECT_EQ(t.code, QStringLiteral("600000"));
    EXPECT_EQ(t.price, QString::fromLatin1(c.price));
    EXPECT_EQ(t.change, QString::fromLatin1(c.changeText));
    EXPECT_EQ(t.percent, QString::fromLatin1(c.percentText));
    EXPECT_EQ(t.direction, c.direction);
  }
}

TEST_F(TradeLogicTest, QuotesWithNonFinitePricesAreIgnored) {
  start();
  enterPage();
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  trade->onStockClick(a);
  // A good quote first, so there are known values that the bad ones could overwrite.
  pushQuote(quote(a->innerCode, 10.5, 0.5, 5));
  for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    YsHqInfo q = quote(a->innerCode, 11, 1, 10);
    // Only the change is bad here, while the price of 11 is valid. The quote has to be refused as
    // a whole: taking over its good fields would show "11.00" instead of "10.50".
    q.qChangeValue = bad;
    pushQuote(q);
    // The reverse case: the price is bad and the change of 1 is valid, so a partial update would
    // show "1.00" as the change.
    YsHqInfo p = quote(a->innerCode, bad, 1, 10);
    pushQuote(p);
  }
  const TradeLogic::HeadTexts t = trade->headTexts();
  EXPECT_EQ(t.price, QStringLiteral("10.50"));
  EXPECT_EQ(t.change, QStringLiteral("0.50"));
}

TEST_F(TradeLogicTest, ALateSnapshotOfTheEarlierSecurityIsDropped) {
  start();
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  const StockRef b = stock(QStringLiteral("00700_XHKG"));
  trade->onStockClick(a);
  trade->onStockClick(b);
  ASSERT_EQ(ticks.size(), 2);
  // The newer request is answered first, so the current security has its price before the old
  // reply comes in.
  ticks[1].success(tickReply({tick(b->innerCode, 320.2, -1)}));
  // A's reply arrives late, and a reply naming another code than its record never lands in it.
  ticks[0].success(tickReply({tick(a->innerCode, 10.5, 0.5)}));
  // Runs the callback of b's request a second time, now with a tick that names a. Neither record
  // may take the 10.5: b stays at 320.2 and a at 0.
  ticks[1].success(tickReply({tick(a->innerCode, 10.5, 0.5)}));
  EXPECT_EQ(tradeState->stockInfo, b);
  EXPECT_DOUBLE_EQ(b->lastPrice, 320.2);
  EXPECT_DOUBLE_EQ(a->lastPrice, 0);
  EXPECT_EQ(trade->headTexts().price, QStringLiteral("320.200"));
}

TEST_F(TradeLogicTest, AFailedSnapshotShowsItsMessageOnlyForTheCurrentSecurity) {
  start();
  trade->onStockClick(stock(QStringLiteral("600000_XSHG")));
  trade->onStockClick(stock(QStringLiteral("00700_XHKG")));
  // This request belongs to the security that was replaced, so its message must not reach the
  // user.
  ticks[0].error(BaseResponse(QStringLiteral("500"), QStringLiteral("old")));
  ticks[1].error(BaseResponse(QStringLiteral("500"), QStringLiteral("行情服务繁忙")));
  EXPECT_EQ(toast.texts, QStringList{QStringLiteral("行情服务繁忙")});
}

TEST_F(TradeLogicTest, PicksGoToTheFormInFront) {
  start();
  // Registered outside the owner scope below, so it lives through all cases while the forms are
  // replaced.
  auto* segment = ControllerRegistry::put(new TradeStockLogic());
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  constexpr int kCaseRoute = 990;
  const struct {
    int top;
    int segment;
    bool enquiry;
    const char* receiver;  // "buy", "sell", "enquiry" or "" (nobody)
  } cases[] = {{0, 0, false, "buy"}, {0, 1, false, "sell"}, {1, 0, true, "enquiry"}, {1, 1, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.receiver);
    OptionEnquiryLogic* enquiry = nullptr;
    TradeBuyLogic* buy = nullptr;
    TradeSellLogic* sell = nullptr;
    {
      // Controllers put inside this scope belong to the route, so closing the route at the end of
      // the case removes them together.
      ControllerRegistry::OwnerScope scope(kCaseRoute);
      buy = ControllerRegistry::put(new TradeBuyLogic());
      sell = ControllerRegistry::put(new TradeSellLogic());
      // Only the third case has an enquiry controller. The last one has the same upper tab without
      // it, so the pick finds no receiver even though both stock forms are registered.
      if (c.enquiry) {
        OptionServices services = OptionServices::real();
        // Points the enquiry form at the fixture's universe, where the picked code can be found.
        services.splash = [this] { return &splash; };
        services.organUserType = nullptr;
        enquiry = ControllerRegistry::put(new OptionEnquiryLogic(std::move(services)));
      }
    }
    // Cleared so that the chart check at the end shows what this pick did, not what the previous
    // case left behind.
    tradeState->stockInfo.reset();
    trade->changeTopType(c.top);
    segment->switchSeg(c.segment);
    trade->clickOptionList(a->innerCode, a);
    const QString receiver = QString::fromLatin1(c.receiver);
    // Comparing two booleans checks both directions: the form in front must hold the security, and
    // the other must not.
    EXPECT_EQ(buy->stock() == a, receiver == QLatin1String("buy"));
    EXPECT_EQ(sell->stock() == a, receiver == QLatin1String("sell"));
    if (enquiry) {
      EXPECT_EQ(enquiry->state()->selectedStock, a);
    }
    // Whoever took it switched the chart to it.
    EXPECT_EQ(tradeState->stockInfo == a, !receiver.isEmpty());
    // Without this, the enquiry form of one case would still be registered in the next.
    ControllerRegistry::closeOwnedBy(kCaseRoute);
  }
}

TEST_F(TradeLogicTest, ARowClickPicksAfterTheDelayAndTwoQuickClicksApplyBothInOrder) {
  start();
  auto* buy = ControllerRegistry::put(new TradeBuyLogic());
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  const StockRef b = stock(QStringLiteral("00700_XHKG"));
  trade->onSideListClick(a);
  // With a delay of D, a is clicked at 0 and b at D-1. At D only a is applied; b is due at 2D-1,
  // so the last advance, which ends at 2D, covers it.
  clock.advance(TradeLogic::kPickDelayMs - 1);
  EXPECT_EQ(buy->stock(), nullptr);
  trade->onSideListClick(b);
  clock.advance(1);
  EXPECT_EQ(buy->stock(), a);
  // One snapshot so far: b's click neither replaced the waiting pick nor hurried its own.
  EXPECT_EQ(ticks.size(), 1);
  clock.advance(TradeLogic::kPickDelayMs);
  EXPECT_EQ(buy->stock(), b);
  ASSERT_EQ(ticks.size(), 2);
  EXPECT_EQ(ticks[1].innerCode, b->innerCode);
  EXPECT_EQ(tradeState->stockInfo, b);
}

TEST_F(TradeLogicTest, ADoubleClickOpensTheSecurityOnTheDetailPage) {
  start();
  QStringList seen;
  // The context object of both subscriptions. It is declared after `seen`, so it is destroyed
  // first and no listener outlives the list it writes to.
  QObject listener;
  MainNavigation::onChooseStock(&listener, [&](const std::shared_ptr<const StockInfo>& stock, StockChoice choice) {
    seen << QStringLiteral("choose:%1:%2:%3").arg(stock->innerCode).arg(choice.onlyIfNone).arg(choice.isIndex);
  });
  MainNavigation::onJumpToPage(&listener, [&](int page) { seen << QStringLiteral("jump:%1").arg(page); });
  trade->onSideListDoubleClick(stock(QStringLiteral("00700_XHKG")));
  drainEvents();
  // The choice has to come before the jump, with both of its flags false.
  EXPECT_EQ(seen, QStringList({"choose:00700_XHKG:0:0", "jump:2"}));
}

TEST_F(TradeLogicTest, CollapsingAndExpandingKeepsTheSellFormInFront) {
  start();
  auto* segment = ControllerRegistry::put(new TradeStockLogic());
  // The sell form is not the first segment, so falling back to the default page while the list is
  // rebuilt would be noticed.
  segment->switchSeg(TradeStockState::kSell);
  trade->changeTradeTypeList();
  drainEvents();
  EXPECT_TRUE(tradeState->listExpanded);
  trade->changeTradeTypeList();
  drainEvents();
  EXPECT_FALSE(tradeState->listExpanded);
  // The page controller and the selected value are separate, so both are checked: one alone could
  // be right while the other had gone back.
  EXPECT_EQ(segment->state()->pageController->page(), TradeStockState::kSell);
  EXPECT_EQ(segment->state()->selected, TradeStockState::kSell);
}

// The chart: this page's own pipeline instance.
class TradeChartTest : public TradeFixture {
 protected:
  // Fixes the local time zone, so that times read from stamps do not depend on the machine running
  // the tests.
  ScopedTimeZone zone{"Asia/Shanghai"};
};

TEST_F(TradeChartTest, EveryEntryAsksTheSessionsAndTheChartAgain) {
  start();
  enterPage();
  trade->onStockClick(stock(QStringLiteral("600000_XSHG")));
  ASSERT_EQ(charts.sessions.size(), 1);
  EXPECT_EQ(charts.sessions[0].request.id, QString::number(stock(QStringLiteral("600000_XSHG"))->id));
  EXPECT_EQ(charts.sessions[0].request.type, 3);
  ASSERT_EQ(charts.minutes.size(), 1);
  leavePage();
  enterPage();
  EXPECT_EQ(charts.sessions.size(), 2);
  EXPECT_EQ(charts.minutes.size(), 2);
  // One snapshot from the click and one from the second entry; the first entry had no security to
  // ask for.
  EXPECT_EQ(ticks.size(), 2);
}

TEST_F(TradeChartTest, AnotherSecurityKeepsTheChosenPeriodWithTwoHundredCandles) {
  start();
  trade->onStockClick(stock(QStringLiteral("600000_XSHG")));
  trade->changeKChartType(4);  // "30分钟"
  trade->onStockClick(stock(QStringLiteral("00700_XHKG")));
  ASSERT_FALSE(charts.klines.isEmpty());
  // last() picks the newest request, the one for the Hong Kong security. It is a reference into
  // the list and is read before the next tab change adds another request.
  const ReqStockKLine& asked = charts.klines.last().request;
  EXPECT_EQ(asked.contractNo, QStringLiteral("00700_XHKG"));
  EXPECT_EQ(asked.klineType, 30);
  EXPECT_EQ(asked.limit, 200);
  EXPECT_EQ(asked.businType, 5);
  EXPECT_EQ(tradeState->kChartSelectedType, 4);

  // "日K": the candles are labelled with dates only.
  trade->changeKChartType(6);
  EXPECT_EQ(charts.klines.last().request.klineType, 24);
  // Both replies go to the newest requests, those of the security and period now shown; older ones
  // would be dropped.
  charts.sessions.last().callback(chart_fixture::sessionsReply(QStringLiteral("09:30-12:00|13:00-16:00")));
  charts.klines.last().success(
      chart_fixture::klineReply({chart_fixture::candleText(QStringLiteral("20240304000000")),
                                 chart_fixture::candleText(QStringLiteral("20240305000000"))}));
  ASSERT_TRUE(trade->chart()->klineParam());
  EXPECT_EQ(trade->chart()->klineParam()->chartType, 6);
  // Three decimals come from the Hong Kong security, not from the A-share chosen first.
  EXPECT_EQ(trade->chart()->klineParam()->decimals, 3);
}

TEST_F(TradeChartTest, LateRepliesOfTheEarlierSecurityLeaveTheNewOneAlone) {
  start();
  enterPage();
  // Tab 1 is drawn from candles. No security is chosen yet, so nothing is asked here, and the two
  // clicks below account for both candle requests: index 0 is a's, index 1 is b's.
  trade->changeKChartType(1);
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  const StockRef b = stock(QStringLiteral("000001_XSHE"));
  trade->onStockClick(a);
  trade->onStockClick(b);
  ASSERT_EQ(charts.klines.size(), 2);
  ASSERT_EQ(ticks.size(), 2);
  charts.sessions[1].callback(chart_fixture::sessionsReply(chart_fixture::kAShareSessions));
  ticks[1].success(tickReply({tick(b->innerCode, 11, 0.2)}));
  charts.klines[1].success(chart_fixture::minuteCandles(3));
  ASSERT_TRUE(trade->chart()->klineParam());
  // Three candles were delivered for b. The late reply for a carries 50, so mixing them in or
  // replacing the list would show in the size.
  const auto candlesOfB = trade->chart()->klineParam()->list.size();
  // A's snapshot, sessions and candles come in late.
  ticks[0].success(tickReply({tick(a->innerCode, 10.5, 0.5)}));
  // These hours differ from the A-share sessions given to b, so a late overwrite would be visible
  // in tradeTimes().
  charts.sessions[0].callback(chart_fixture::sessionsReply(QStringLiteral("09:00-10:00")));
  charts.klines[0].success(chart_fixture::minuteCandles(50));
  EXPECT_EQ(trade->chart()->innerCode(), b->innerCode);
  EXPECT_EQ(trade->chart()->klineParam()->list.size(), candlesOfB);
  EXPECT_EQ(trade->chart()->tradeTimes(), chart_fixture::kAShareSessions);
  EXPECT_EQ(trade->headTexts().price, QStringLiteral("11.00"));
  EXPECT_DOUBLE_EQ(a->lastPrice, 0);
}

TEST_F(TradeChartTest, AQuoteOfALaterDayIsAppendedToTheTimeSharingPoints) {
  start();
  enterPage();
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  trade->onStockClick(a);
  charts.sessions[0].callback(chart_fixture::sessionsReply(chart_fixture::kAShareSessions));
  charts.minutes[0].success(
      chart_fixture::minuteReply({QStringLiteral("20240305093000"), QStringLiteral("20240305093100")}));
  ASSERT_TRUE(trade->chart()->minuteParam());
  const auto before = trade->chart()->minuteParam()->list.size();
  YsHqInfo next = quote(a->innerCode, 10.3, 0.3, 3);
  // Replaces the 2026 stamp that quote() sets. The loaded points are from 5 March, so this quote
  // falls on the following day and has to add exactly one point.
  next.tAPIDTSTAMP = QStringLiteral("2024-03-06 09:35:00.000");
  pushQuote(next);
  EXPECT_EQ(trade->chart()->minuteParam()->list.size(), before + 1);
  EXPECT_EQ(charts.minutes.size(), 1);  // no reload
}
