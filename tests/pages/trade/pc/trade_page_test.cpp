/*
 * Runs the whole trade page on a test clock with recorded services and checks its layout, its tabs
 * and the way quotes reach the chart. A test builds the page, acts on it through clicks or through
 * its logic, lets a frame pass and then reads the widgets. That frame matters because refreshes
 * are gathered until the frame clock ticks, so a check made too early sees the old state. Chart
 * data arrives when the test answers the recorded session, minute or candle request. One chart
 * pane serves both the stock and the option tab and moves between them.
 */
#include "trade_fixture.h"

#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"
#include "pages/main/frame_coalescer.h"
#include "pages/optional/optional_list_view.h"
#include "pages/stock/stock_chart_pipeline.h"
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/trade/pc/trade_chart_head.h"
#include "pages/trade/pc/trade_chart_pane.h"
#include "pages/trade/pc/trade_options/option_history/option_history_page.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_page_parts.h"
#include "pages/trade/pc/trade_receipt/receipt_home/receipt_home_page.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "support/paint_counter.h"
#include "utils/eventbus/trade_changes.h"
#include "widgets/controls/qd_tab_bar.h"

#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

class TradePageTest : public TradeFixture {
 protected:
  static constexpr int kWindowWidth = 1600;

  // Can be called again within a test: the new window replaces the old one, which deletes the old
  // page with it, and `page`, `trade` and `tradeState` are then set anew. Pointers kept from an
  // earlier build are dead. No layout holds the page, so it is sized by hand. The clock step at
  // the end lets the first gathered refresh run.
  TradePage* build() {
    window = std::make_unique<QWidget>();
    window->resize(kWindowWidth, 1000);
    page = new TradePage(window.get(), new TradeLogic(new TradeState(), recordingServices(), &splash));
    trade = page->logic();
    tradeState = trade->state();
    page->resize(window->size());
    window->show();
    drainEvents();
    clock.advance(FrameCoalescer::kFrameMs);
    return page;
  }
  // Events are drained before the tick so that pending work gets into this frame, and after it so
  // that what the frame posts is done before the checks.
  void frame() {
    drainEvents();
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }
  // Clicks the middle of a tab on the strip, the widget that holds the segments. The index must be
  // in range.
  static void tap(QDTabBar* bar, int index) {
    const QRectF r = bar->segmentRects().at(index);
    QTest::mouseClick(bar->strip(), Qt::LeftButton, {}, r.center().toPoint());
  }

  std::unique_ptr<QWidget> window;
  // Owned by `window`, and valid just as long as the window is.
  TradePage* page = nullptr;
};

TEST_F(TradePageTest, FrameWithTwoOrThreeTopTabsAndAFixedLeftColumn) {
  for (const bool hidden : {true, false}) {
    SCOPED_TRACE(hidden);
    // Set before build(), so that the page is made with the flag in place.
    customer->hideReceiptTradeValue = hidden;
    build();
    // The cast drops the fraction, so the expected width is rounded down.
    const int left = int(kWindowWidth * TradePage::kLeftShare);
    EXPECT_EQ(page->leftColumn()->width(), left);
    EXPECT_EQ(page->sideList()->width(), left);
    EXPECT_EQ(page->topTabs()->options().titles.size(), hidden ? 2 : 3);
    EXPECT_EQ(page->topPages()->count(), hidden ? 2 : 3);
    // The tab width is the same for two and three tabs. With a column of 400 a tab is 199 wide:
    // two take 398 and fit, three take 597 and reach past the column.
    EXPECT_EQ(page->topTabs()->options().itemWidth, left / 2 - 1);
    EXPECT_EQ(page->topTabs()->height(), TradePage::kTopTabHeight);
    if (!hidden) {
      EXPECT_NE(dynamic_cast<ReceiptHomePage*>(page->topPages()->widget(2)), nullptr);
    }
    // The watchlist takes the height the account panel leaves.
    EXPECT_EQ(page->sideList()->height() + page->accountPage()->height(), page->leftColumn()->height());
  }
}

TEST_F(TradePageTest, OrderAreaHoldsTheSegmentBesideTheChart) {
  build();
  EXPECT_EQ(page->orderArea()->height(), TradePage::kOrderAreaHeight);
  EXPECT_EQ(page->orderPane()->title(), QStringLiteral("下单交易"));
  EXPECT_EQ(page->stockPage()->height(), TradeTitledPane::kContentHeight);
  EXPECT_EQ(page->stockPage()->width(), TradeStockPage::kWidth);
  EXPECT_EQ(page->chartPane()->parentWidget(), page->orderArea());
  // QRect::right() is the last pixel inside the pane, so + 1 means that the chart starts right
  // beside the form with no gap.
  EXPECT_EQ(page->chartPane()->geometry().left(), page->orderPane()->geometry().right() + 1);
  EXPECT_EQ(page->chartPane()->periodTabs()->options().titles.size(), 7);
  EXPECT_EQ(page->chartPane()->periodTabs()->options().itemWidth, TradeChartPane::kTabWidth);
  EXPECT_EQ(page->chartPane()->periodTabs()->height(), TradeChartPane::kTabHeight);
}

TEST_F(TradePageTest, ListTabsShowTheUsersPagesKeptAliveAcrossARebuild) {
  // With algorithmState 2 there is no algorithm tab, which leaves four; setting it to 1 below adds
  // the fifth.
  user.rqstate = 1;
  user.algorithmState = 2;
  build();
  EXPECT_EQ(page->listTabs()->options().titles, QStringList({"持仓", "委托", "历史", "券池"}));
  EXPECT_EQ(page->listTabs()->options().itemWidth, TradePage::kListTabWidth);
  ASSERT_EQ(page->listPages()->count(), 4);
  EXPECT_NE(qobject_cast<TradePositionPage*>(page->listPages()->widget(0)), nullptr);
  EXPECT_NE(qobject_cast<TradeOrderListPage*>(page->listPages()->widget(1)), nullptr);
  // Kept to compare by address after the rebuild: the history page must be moved, not made again.
  QWidget* history = page->listPage(TradeListKind::History);

  tap(page->listTabs(), 2);
  frame();
  EXPECT_EQ(page->listPages()->currentIndex(), 2);
  // The new state is stored before the signal goes out, since the signal names the change but
  // carries no value.
  user.algorithmState = 1;
  announce(TradeChanges::Signal::kAlgorithmSwitch);
  frame();
  EXPECT_EQ(page->listTabs()->options().titles.size(), 5);
  // The new page goes in at index 2 and pushes the history to 3. As the index is what stays, the
  // customer who was on the history now sees the algorithm page.
  EXPECT_NE(dynamic_cast<TradeAlgorithmPage*>(page->listPages()->widget(2)), nullptr);
  EXPECT_EQ(page->listPages()->widget(3), history);  // the same page, moved
  EXPECT_EQ(page->listPages()->currentIndex(), 2);   // the tab keeps its place
  // Every title is whole, 140 × 38 each, with no scroll bar over them.
  for (QDTabBar* bar : {page->listTabs()}) {
    EXPECT_EQ(bar->size(), QSize(bar->strip()->width(), TradePage::kListTabHeight));
    EXPECT_FALSE(bar->horizontalScrollBar()->isVisible());
    EXPECT_EQ(bar->segmentRects().last().size(), QSizeF(TradePage::kListTabWidth, TradePage::kListTabHeight));
  }

  // The option tab's four list pages exist too.
  ASSERT_EQ(page->optionListPages()->count(), 4);
  EXPECT_NE(dynamic_cast<OptionHistoryPage*>(page->optionListPages()->widget(3)), nullptr);
}

TEST_F(TradePageTest, ExpandHidesTheOrderAreaAndBringsTheSellFormBack) {
  build();
  // Selling is chosen first, since a page that fell back to its first form would otherwise pass
  // unnoticed.
  tap(page->stockPage()->segments(), 1);
  drainEvents();
  EXPECT_EQ(page->stockPage()->forms()->currentWidget(), page->stockPage()->sellPage());
  QTest::mouseClick(page->expandButton(), Qt::LeftButton);
  frame();
  EXPECT_FALSE(page->orderArea()->isVisible());
  EXPECT_TRUE(page->expandButton()->expanded());
  // The second click unfolds the area again, and the form chosen before the first must still be
  // the one shown.
  QTest::mouseClick(page->expandButton(), Qt::LeftButton);
  frame();
  EXPECT_TRUE(page->orderArea()->isVisible());
  EXPECT_EQ(page->stockPage()->forms()->currentWidget(), page->stockPage()->sellPage());
  // The segment moves with the new pager too.
  tap(page->stockPage()->segments(), 0);
  drainEvents();
  EXPECT_EQ(page->stockPage()->forms()->currentWidget(), page->stockPage()->buyPage());
}

TEST_F(TradePageTest, TheOptionTabShowsTheRequestForQuoteBesideTheSameChart) {
  build();
  tap(page->topTabs(), 1);
  frame();
  EXPECT_EQ(page->topPages()->currentIndex(), 1);
  // The pane is moved by giving it a new parent, so just one of the two areas holds it at a time.
  EXPECT_EQ(page->chartPane()->parentWidget(), page->enquiryArea());
  EXPECT_EQ(page->optionListTabs()->options().titles, QStringList({"持仓合约", "询价", "订单", "历史合约"}));
  tap(page->optionListTabs(), 2);
  frame();
  EXPECT_EQ(page->optionListPages()->currentIndex(), 2);
  // The option area is folded away before going back, to show that the chart returns to the stock
  // tab even from a hidden area.
  QTest::mouseClick(page->optionExpandButton(), Qt::LeftButton);
  frame();
  EXPECT_FALSE(page->enquiryArea()->isVisible());
  tap(page->topTabs(), 0);
  frame();
  EXPECT_EQ(page->chartPane()->parentWidget(), page->orderArea());
}

TEST_F(TradePageTest, HeadShowsTheChosenSecurityInItsColour) {
  build();
  // Before a security is chosen the head shows dashes in place of figures.
  EXPECT_EQ(page->chartPane()->head()->texts().percent, QStringLiteral("--%"));
  enterPage();
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  trade->onStockClick(a);
  // The arguments after the code are price, change and percent. Both quotes fit a previous price
  // of 10.00: 0.12 up is 1.2%, 0.05 down is 0.5%. A rise is drawn in red and a fall in green.
  pushQuote(quote(a->innerCode, 10.12, 0.12, 1.2));
  frame();
  EXPECT_EQ(page->chartPane()->head()->texts().price, QStringLiteral("10.12"));
  EXPECT_EQ(page->chartPane()->head()->figureColor(), QColor::fromRgba(0xFFFB5B51));
  pushQuote(quote(a->innerCode, 9.95, -0.05, -0.5));
  frame();
  EXPECT_EQ(page->chartPane()->head()->figureColor(), QColor::fromRgba(0xFF27BB81));
}

TEST_F(TradePageTest, AThousandQuotesBetweenTwoFrameTicksRepaintTheHeadAndTheChartOnce) {
  // The quotes carry wall-clock times without a zone, so the zone is fixed to keep the result the
  // same on any machine.
  ScopedTimeZone zone("Asia/Shanghai");
  build();
  enterPage();
  const StockRef a = stock(QStringLiteral("600000_XSHG"));
  // The candle tab is chosen before the security, so the click asks for candles; both recorded
  // requests are then answered by hand.
  tap(page->chartPane()->periodTabs(), 1);
  trade->onStockClick(a);
  charts.sessions.last().callback(chart_fixture::sessionsReply(chart_fixture::kAShareSessions));
  charts.klines.last().success(chart_fixture::minuteCandles(200));
  frame();
  ASSERT_EQ(page->chartPane()->shownChart(), page->chartPane()->candleChart());
  ASSERT_EQ(trade->chart()->klineParam()->list.size(), 200);
  TradeChartHead* head = page->chartPane()->head();
  PaintCounter candlePaints(page->chartPane()->candleChart()->candlePane());
  // Paints still pending from the set-up are let through before the counters are read, or they
  // would be counted with the quotes.
  QCoreApplication::processEvents();
  const int refreshes = page->chartPane()->frames()->refreshCount();
  const int paints = head->paintCount();
  candlePaints.paints = 0;
  // The quotes go straight to the logic, with no event loop and no clock step between them, so
  // they fall between two ticks. The shared time stamp keeps them in one minute.
  for (int i = 0; i < 1000; ++i) {
    YsHqInfo q = quote(a->innerCode, 10 + i * 0.001, 0.001 * i, 0.1);
    q.tAPIDTSTAMP = QStringLiteral("2024-03-05 10:00:30.000");
    trade->handleMarket(q);
  }
  frame();
  QCoreApplication::processEvents();
  // One tick gives one refresh and one paint of the head and of the candles, however many quotes
  // came in.
  EXPECT_EQ(page->chartPane()->frames()->refreshCount(), refreshes + 1);
  EXPECT_EQ(head->paintCount(), paints + 1);
  EXPECT_EQ(candlePaints.paints, 1);
  // The last quote has i = 999, so its price is 10 + 0.999 = 10.999. The head rounds it to two
  // decimals, while the candle keeps the full value.
  EXPECT_EQ(head->texts().price, QStringLiteral("11.00"));
  EXPECT_DOUBLE_EQ(trade->chart()->klineParam()->list.last().close, 10.999);
}

TEST_F(TradePageTest, TheTimeSharingTabShowsItsChartAndAMissingInputAnEmptyArea) {
  ScopedTimeZone zone("Asia/Shanghai");
  build();
  trade->onStockClick(stock(QStringLiteral("600000_XSHG")));
  frame();
  // The security is chosen but its requests are unanswered, so there is nothing to draw yet.
  EXPECT_EQ(page->chartPane()->shownChart(), nullptr);
  charts.sessions.last().callback(chart_fixture::sessionsReply(chart_fixture::kAShareSessions));
  charts.minutes.last().success(chart_fixture::minuteReply({QStringLiteral("20240305093000")}));
  frame();
  EXPECT_EQ(page->chartPane()->shownChart(), page->chartPane()->timeSharingChart());
  tap(page->chartPane()->periodTabs(), 3);
  frame();
  // The new tab has asked for its candles and got no answer. The area must be empty then, not left
  // with the chart of the tab before.
  EXPECT_EQ(charts.klines.last().request.klineType, 10);
  EXPECT_EQ(page->chartPane()->shownChart(), nullptr);
}

TEST_F(TradePageTest, WatchlistRowClicksReachTheBuyForm) {
  build();
  const StockRef a = stock(QStringLiteral("00700_XHKG"));
  trade->onSideListClick(a);
  // The pick takes effect after a delay on the test clock, so that time must pass before the form
  // is read.
  clock.advance(TradeLogic::kPickDelayMs);
  EXPECT_EQ(page->stockPage()->buyPage()->logic()->stock(), a);
  EXPECT_EQ(tradeState->stockInfo, a);
}

// Where the window is low (1366 x 720 leaves the page 642 px) the lists keep
// their bar, titles and three rows in view and the page scrolls down (the
// lists showed their titles only); where it is narrow (1024 px leaves 965)
// the chart goes under the order form and the page asks for no more width.
TEST_F(TradePageTest, TheListsKeepThreeRowsAndANarrowPageHasTheChartUnderTheForm) {
  build();
  const int lists = TradeListMetrics::kBarHeight + TradeListMetrics::kHeaderHeight +
                    TradeListMetrics::kLeastRows * TradeListMetrics::kRowHeight;
  window->resize(1366, 720);
  // The page gets its own minimum height and not the window's, as it would inside a scroll area.
  // The width is 59 px less than the window's, the same difference as between 1024 and 965 below.
  page->resize(1307, page->minimumSizeHint().height());
  frame();
  EXPECT_GT(page->minimumSizeHint().height(), 642);
  EXPECT_GE(page->listPages()->height(), lists);
  EXPECT_EQ(page->chartPane()->geometry().left(), page->orderPane()->geometry().right() + 1);

  constexpr int kPageAt1024 = 965;
  EXPECT_LE(page->minimumSizeHint().width(), kPageAt1024);
  window->resize(1024, 700);
  // The height is ample, so that the narrow width alone decides the arrangement.
  page->resize(kPageAt1024, 1400);
  frame();
  // Form and chart are stacked, so the area is twice as high and the chart starts at its left
  // edge, one form height down.
  EXPECT_EQ(page->orderArea()->height(), 2 * TradePage::kOrderAreaHeight);
  EXPECT_EQ(page->chartPane()->geometry().topLeft(), QPoint(0, TradePage::kOrderAreaHeight));
  // right() is the last pixel inside, so a page 965 px wide ends at 964.
  EXPECT_LE(page->orderArea()->geometry().right(), kPageAt1024 - 1);
}
