/*
 * Tests the stock page as a real widget: which texts, chart and rows it shows for the controller's
 * state, and where its panels stand. A test changes the controller or clicks a widget, then calls
 * frame(), because redraws are gathered per frame and the labels follow one frame later. Most
 * tests begin with showSecurity, which clicks a security and answers its snapshot and chart
 * requests. Sizes are checked against a fixed 1366 × 720 window or a geometry set on the page.
 */
#include "pages/stock/stock_logic_fixture.h"

#include "kline_chart/pc/jw_k_line_chart.h"
#include "kline_chart/pc/jw_minute_line_chart.h"
#include "pages/main/frame_coalescer.h"
#include "pages/main/main_state.h"
#include "pages/optional/optional_list_view.h"
#include "pages/stock/qd_stock_detail_view.h"
#include "pages/stock/qd_stock_handicap_view.h"
#include "pages/stock/stock_chart_tabs.h"
#include "pages/stock/stock_heads.h"
#include "pages/stock/stock_page.h"
#include "pages/stock/stock_tick_model.h"
#include "support/main_navigation_steps.h"
#include "utils/eventbus/display_changes.h"
#include "widgets/controls/qd_click_image_and_title_btn.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/qd_tab_bar.h"
#include "widgets/market/qd_stock_gear_market.h"

#include "common/theme_colors.h"
#include "common/theme_utils.h"
#include "utils/sharedprefs/pref_keys.h"

#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

using namespace chart_fixture;

// The page over the fixture's controller in a 1366 × 720 window.
class StockPageTest : public StockLogicFixture {
 protected:
  void SetUp() override {
    // Calls the watchlist fixture's SetUp and skips StockLogicFixture's, which would create a
    // second stock controller beside the one handed to the page.
    OptionalFixture::SetUp();
    start();
    window = std::make_unique<QWidget>();
    window->resize(1366, 720);
    page = new StockPage(window.get(), new StockLogic(new StockState(), stockServices()));
    page->setGeometry(0, 0, 1366, 720);
    stock = page->logic();
    st = stock->state();
    connect();
    // isVisible() is true only under a shown window, so the visibility checks depend on this.
    window->show();
    drainEvents();
  }
  void TearDown() override {
    // The window goes first, and the page with it, while the services and state behind its
    // controller still exist.
    window.reset();
    OptionalFixture::TearDown();
  }

  // Moves the clock by one coalescing period, so a pending refresh becomes due, then delivers the
  // events it leaves, such as layout requests.
  void frame() {
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }

  // A security with a snapshot and the chart of tab 0 in.
  void showSecurity(const QString& code, double high = 10.9, double low = 10.1) {
    // The click comes first, since it creates the snapshot and chart requests that are answered
    // below.
    stock->onStockClick(*universe(code));
    TickInfo t = tick(code, 10.5, 0.5);
    t.QHighPrice = high;
    t.QLowPrice = low;
    // A high of 0 stands for a security without trades, so the opening price becomes 0 too.
    t.QOpeningPrice = high == 0 ? 0 : 10.2;
    // Has more than two decimals so that the tests see the rounding: it is shown as 1.23%.
    t.QChangeRate = 1.2345;
    t.QAveragePrice = 10.4;
    stockTicks.last().success(tickReply({t}));
    answerChart();
    frame();
  }

  QString value(const QString& key) { return page->handicap()->valueOf(key)->text(); }

  // Saves a picture only if the environment variable names a directory, so a normal run grabs
  // nothing. The directory must exist, because saving does not create it.
  void picture(const QString& name) {
    const QString dir = qEnvironmentVariable("QD_STOCK_PICTURES");
    if (!dir.isEmpty()) window->grab().save(dir + u'/' + name + QStringLiteral(".png"));
  }

  std::unique_ptr<QWidget> window;
  StockPage* page = nullptr;
};

TEST_F(StockPageTest, BeforeAnyChoiceEverythingReadsDashes) {
  StockChartHead* head = page->chartHead();
  for (QLabel* l : {head->code(), head->name(), head->lastPrice(), head->riseNum()}) EXPECT_EQ(l->text(), "--");
  EXPECT_EQ(head->risePercent()->text(), "--%");
  EXPECT_EQ(head->session()->text(), QStringLiteral("当前场次：不在交易时间段"));
  EXPECT_EQ(page->quoteHead()->risePercent()->text(), "--%");
  EXPECT_EQ(page->quoteHead()->moneyType()->text(), "--");
  // The Chinese label is the lookup key of a value, also when the labels are shown in English.
  for (const char* key : {"最新", "当日均价", "昨收", "最高", "换手率", "成交额", "量比", "委比", "涨跌", "涨跌幅",
                          "开盘", "最低", "日振幅", "成交量", "流通股"})
    EXPECT_EQ(value(QString::fromUtf8(key)), "--") << key;
  EXPECT_TRUE(page->tickView()->emptyLabel()->isVisible());
  EXPECT_EQ(page->tickView()->emptyLabel()->text(), QStringLiteral("暂无明细记录"));
  // With no data the stack stays on its first entry.
  EXPECT_EQ(page->chartStack()->currentWidget(), page->chartStack()->widget(0));
  picture(QStringLiteral("stock_empty"));
}

TEST_F(StockPageTest, LayoutHasThreeColumnsAndTheFixedSizes) {
  EXPECT_EQ(page->sideList()->width(), 273);
  // With 273 px on the left and 320 px here, the chart column has at most 1366 − 273 − 320 = 773
  // px.
  EXPECT_EQ(page->quotePanel()->width(), 320);
  EXPECT_EQ(page->chartHead()->height(), 36);
  EXPECT_EQ(page->tabBar()->height(), 28);
  EXPECT_EQ(page->tabBar()->segmentRects().first().width(), 90);
  EXPECT_EQ(page->orderBook()->size(), QSize(320, 270));
  EXPECT_EQ(page->tickView()->headerLabels().first()->parentWidget()->height(), 30);
  EXPECT_EQ(page->chartHead()->optionalButton()->width(), 20);
}

TEST_F(StockPageTest, ASecurityShowsItsQuoteChartAndTicks) {
  clock.advanceTo(at(QStringLiteral("20231115100000")));
  showSecurity(QStringLiteral("600000_XSHG"));
  // The head drops the market suffix: 600000_XSHG is shown as 600000.
  EXPECT_EQ(page->chartHead()->code()->text(), "600000");
  EXPECT_EQ(page->chartHead()->lastPrice()->text(), "10.50");
  EXPECT_EQ(page->chartHead()->risePercent()->text(), "1.23%");
  EXPECT_EQ(page->quoteHead()->risePercent()->text(), "1.23%");
  EXPECT_EQ(page->chartHead()->session()->text(), QStringLiteral("当前场次：09:30-11:30"));
  EXPECT_EQ(value(QStringLiteral("最高")), "10.90");
  EXPECT_EQ(value(QStringLiteral("当日均价")), "10.40");
  EXPECT_EQ(page->chartStack()->currentWidget(), page->minuteChart());

  // Thirty trades arrive while the clock stands still, so their redraws have to merge into one.
  // Quantities run from 100 to 129 and seconds from 10 to 39.
  for (int i = 0; i < 30; ++i)
    stock->handleMarket(
        liveQuote("600000_XSHG", QStringLiteral("2023-11-15 09:33:%1").arg(10 + i), 10.4 + (i % 3) * 0.1, 100 + i));
  // Read after the quotes and before the frame, so a redraw made directly by a quote would not be
  // counted here; the difference covers the frame itself.
  const int before = page->findChild<FrameCoalescer*>()->refreshCount();
  frame();
  EXPECT_EQ(page->findChild<FrameCoalescer*>()->refreshCount(), before + 1) << "one redraw per frame";
  EXPECT_FALSE(page->tickView()->emptyLabel()->isVisible());
  StockTickModel* model = page->tickView()->model();
  ASSERT_EQ(model->rowCount(), 30);
  // Row 0 is the newest trade, the last of the loop: 100 + 29.
  EXPECT_EQ(model->tick(0)->num, 129);
  EXPECT_EQ(page->tickView()->list()->sizeHintForRow(0), 25);
  picture(QStringLiteral("stock_time_sharing"));
}

TEST_F(StockPageTest, NoTradeYetShowsDashesForHighOpenAndLow) {
  // Zero for high and low, and through the helper for open, means that no such price exists yet.
  // The last price is still 10.50 and must not turn into dashes.
  showSecurity(QStringLiteral("600000_XSHG"), 0, 0);
  EXPECT_EQ(value(QStringLiteral("最高")), "--");
  EXPECT_EQ(value(QStringLiteral("开盘")), "--");
  EXPECT_EQ(value(QStringLiteral("最低")), "--");
  EXPECT_EQ(value(QStringLiteral("最新")), "10.50");
}

TEST_F(StockPageTest, TabTapLoadsCandlesAndShowsTheCandleChart) {
  showSecurity(QStringLiteral("600000_XSHG"));
  const QRectF tab = page->tabBar()->segmentRects().at(6);
  // The click goes to the strip inside the bar, whose coordinates the segment rectangles use.
  QTest::mouseClick(page->tabBar()->strip(), Qt::LeftButton, {}, tab.center().toPoint());
  drainEvents();
  ASSERT_FALSE(chart.klines.isEmpty());
  EXPECT_EQ(chart.klines.last().request.klineType, 24);
  // The reply has to come before the frame, so that the redraw finds the candles and can switch
  // the stack to their chart.
  chart.klines.last().success(minuteCandles(120));
  frame();
  EXPECT_EQ(page->chartStack()->currentWidget(), page->klineChart());
  EXPECT_EQ(page->klineChart()->param().list.size(), 120);
  EXPECT_EQ(page->tabBar()->options().selectedIndex, 6);
  picture(QStringLiteral("stock_candles"));
}

TEST_F(StockPageTest, FullScreenHidesBothPanelsAndLeavingShowsThem) {
  showSecurity(QStringLiteral("600000_XSHG"));
  // The quote panel is folded by hand before full screen, so its return at the end shows that
  // leaving opens both panels whatever was open earlier.
  QTest::mouseClick(page->chartHead()->rightButton(), Qt::LeftButton);
  frame();
  EXPECT_FALSE(page->quotePanel()->isVisible());
  QTest::mouseClick(page->chartHead()->fullScreenButton(), Qt::LeftButton);
  frame();
  EXPECT_FALSE(page->sideList()->isVisible());
  EXPECT_FALSE(page->quotePanel()->isVisible());
  picture(QStringLiteral("stock_full_screen"));
  QTest::mouseClick(page->chartHead()->fullScreenButton(), Qt::LeftButton);
  frame();
  EXPECT_TRUE(page->sideList()->isVisible());
  EXPECT_TRUE(page->quotePanel()->isVisible());
}

TEST_F(StockPageTest, AnIndexKeepsItsTabsAcrossALanguageSwitch) {
  // The page is made active first, so the choice takes effect on a page already showing.
  servePageChange(MainState::kStock);
  serveStockChoice(universe(QStringLiteral("600000_XSHG")), {.isIndex = true});
  frame();
  EXPECT_EQ(page->tabBar()->options().titles, StockChartTabs::titles(true));
  Texts::setLocale(QStringLiteral("en_US"));
  DisplayChanges::announceLanguage();
  drainEvents();
  frame();
  EXPECT_EQ(page->tabBar()->options().titles.at(6), QStringLiteral("Monthly"));
  // No quote was served, so the tick list still has its placeholder text, which must follow the
  // language as well.
  EXPECT_EQ(page->tickView()->emptyLabel()->text(), Texts::tr(QStringLiteral("暂无明细记录")));
  picture(QStringLiteral("stock_index_en"));
}

// The order button's width suits its title's language (80 for "下单", 84
// for "Order", 40 px of text beside the icon): after a live switch either
// way it is as wide as a head built fresh in the language switched to, and
// its title shows whole.
TEST_F(StockPageTest, ALiveSwitchGivesTheOrderButtonTheWidthOfAFreshBuild) {
  showSecurity(QStringLiteral("600000_XSHG"));
  // The fixture starts in Chinese, so English first and Chinese second checks the width both
  // growing, 80 to 84, and shrinking back.
  for (const char* locale : {"en_US", "zh_CN"}) {
    SCOPED_TRACE(locale);
    Texts::setLocale(QString::fromLatin1(locale));
    DisplayChanges::announceLanguage();
    drainEvents();
    frame();
    // Built after the switch, so it has known no other language and gives the reference width and
    // title.
    StockChartHead fresh({});
    fresh.refresh(*st, 2);
    const QDClickImageAndTitleBtn* order = page->chartHead()->orderButton();
    EXPECT_EQ(order->width(), fresh.orderButton()->width());
    EXPECT_EQ(order->titleLabel()->text(), fresh.orderButton()->titleLabel()->text());
    EXPECT_GE(order->titleLabel()->width(), order->titleLabel()->sizeHint().width());
  }
}

// The name and the session text share what the head's fixed parts leave:
// cut with "…" and whole on hover where the head has no room for them (it
// asks for no more than their least widths), and whole again once it has
// (a name cut once stayed cut however wide the head became).
TEST_F(StockPageTest, TheHeadShowsTheNameAndSessionWholeWhereItHasRoom) {
  clock.advanceTo(at(QStringLiteral("20231115100000")));
  showSecurity(QStringLiteral("600000_XSHG"));
  // A head of its own, outside the page's layout, can be given any width.
  StockChartHead head({});
  head.refresh(*st, 2);
  const QString name = st->stockInfo->name;
  const QString session = QStringLiteral("当前场次：09:30-11:30");
  head.resize(head.minimumSizeHint().width(), StockChartHead::kHeight);
  // Qt holds back the resize event of a hidden widget until it is shown, so this is what makes the
  // head fit its texts to the least width.
  head.show();
  drainEvents();
  for (auto [label, whole] : {std::pair{head.name(), name}, std::pair{head.session(), session}}) {
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), whole);
  }

  head.resize(900, StockChartHead::kHeight);
  drainEvents();
  EXPECT_EQ(head.name()->text(), name);
  EXPECT_EQ(head.session()->text(), session);
  // The tooltip exists only to give the whole text of a cut label, so it must be cleared once the
  // name fits.
  EXPECT_TRUE(head.name()->toolTip().isEmpty());
}

// In a 1024-px window (the page 965 px beside the rail) the quote panel goes
// under the chart, which keeps its least height, and the page asks for no
// more width than it has (it scrolled sideways, the panel beyond the edge);
// with the side list folded away the panel fits beside the chart again, and
// in a wider window it stands at the right edge.
TEST_F(StockPageTest, InANarrowWindowTheQuotePanelGoesUnderTheChart) {
  constexpr int kPageAt1024 = 965;
  showSecurity(QStringLiteral("600000_XSHG"));
  // The page is resized directly and the window stays as it is. A height of 1400 leaves room for
  // the chart with the quote panel below it.
  page->setGeometry(0, 0, kPageAt1024, 1400);
  drainEvents();
  EXPECT_LE(page->minimumSizeHint().width(), kPageAt1024);
  // The widgets sit at different depths of the page, so their rectangles are mapped into page
  // coordinates before they are compared.
  const auto at = [this](const QWidget* w) { return QRect(w->mapTo(page, QPoint(0, 0)), w->size()); };
  const QRect panel = at(page->quotePanel());
  // Equal left edges put the panel in the chart's column, not under the side list.
  EXPECT_EQ(panel.left(), at(page->chartHead()).left());
  EXPECT_GE(panel.top(), StockPage::kChartLeastHeight);
  for (const QWidget* w : {page->quotePanel(), static_cast<QWidget*>(page->chartHead())})
    EXPECT_TRUE(page->rect().contains(at(w))) << w->metaObject()->className();
  picture(QStringLiteral("narrow"));
  // The period tabs whole at any width (their bar scrolled, its own scroll bar
  // over them, where the chart was narrower than the tabs).
  for (const int width : {kPageAt1024, 1194, 1366}) {
    page->setGeometry(0, 0, width, 1400);
    drainEvents();
    // A scroll range of 0 means that the tabs fit without scrolling.
    EXPECT_EQ(page->tabBar()->horizontalScrollBar()->maximum(), 0) << width;
  }
  // The loop ended at 1366 px, so the narrow width is set again for the folding step.
  page->setGeometry(0, 0, kPageAt1024, 1400);
  drainEvents();

  stock->showOptionalListBtnClick();
  frame();
  EXPECT_FALSE(page->sideList()->isVisible());
  // QRect counts the right edge inclusively: a page 965 px wide ends at x = 964. A top of 0 shows
  // that the panel is beside the chart again.
  EXPECT_EQ(at(page->quotePanel()).topRight(), QPoint(kPageAt1024 - 1, 0));

  stock->showOptionalListBtnClick();
  page->setGeometry(0, 0, 1366, 720);
  frame();
  // The panel's left edge is 1366 − 320 = 1046, and it takes the full height of 720.
  EXPECT_EQ(at(page->quotePanel()), QRect(1366 - StockPage::kPanelWidth, 0, StockPage::kPanelWidth, 720));
}

TEST_F(StockPageTest, ASideListClickShowsThatSecurity) {
  // Makes sure that a watchlist request is waiting: if none was sent on the way here, one is sent
  // now, because the next line takes the last one.
  loads.isEmpty() ? stock->optionalLogic()->getOptionalList() : void();
  loads.takeLast()(mixed());
  frame();
  const auto* rows = page->sideList()->rows();
  ASSERT_NE(rows, nullptr);
  // A point 25 px below the top of row 1, the second row, which must match position 1 of the
  // watchlist state below.
  const QPoint point(50, static_cast<int>(page->sideList()->rows()->rowTop(1) + 25));
  QTest::mouseClick(page->sideList()->rows()->viewport(), Qt::LeftButton, {}, point);
  drainEvents();
  ASSERT_TRUE(st->stockInfo);
  EXPECT_EQ(st->stockInfo->innerCode, state->stockAllListMaps.at(1)->innerCode);
  EXPECT_EQ(st->kChartSelectedType(), 0);
}

TEST_F(StockPageTest, AThemeSwitchRecoloursTheTextsAndTabs) {
  showSecurity(QStringLiteral("600000_XSHG"));
  // Reads the property anew at each call, so the same lambda serves before and after the switch.
  auto textColour = [this] { return page->chartHead()->code()->property("qdColor").value<QColor>(); };
  const QColor before = textColour();
  const QColor tabsBefore = page->tabBar()->options().textColor;
  // Picks the value for the theme that is not in use, so the colours change whichever theme the
  // test starts with. It is stored before changeTheme() is called, which goes by the preference.
  SharedPrefs::setInt(PrefKeys::kTopicColor, ThemeUtils::isDark() ? 1 : 2);
  ThemeUtils::changeTheme();
  // The theme update is delayed, so the clock must pass that delay before the frame that redraws
  // the page.
  clock.advance(ThemeUtils::kUpdateDelayMs);
  drainEvents();
  frame();
  EXPECT_NE(textColour(), before);
  EXPECT_EQ(textColour(), ThemeColors::current().textPrimary);
  EXPECT_NE(page->tabBar()->options().textColor, tabsBefore);
  picture(QStringLiteral("stock_other_theme"));
}
