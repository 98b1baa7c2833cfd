/*
 * Drives the watchlist page and the side list with mouse, key and tooltip events and checks what
 * they show. Both views read one controller's state, so a sort or a quote has to show in both,
 * while the market tab narrows the page alone. Quotes go in through the controller and come out as
 * dataChanged signals of the two models. Repaints are counted only after the test clock has moved
 * one coalescer frame and pending events have run. Row numbers are positions in the currently
 * sorted lists, so they hold only until the next sort or load.
 */
#include "pages/optional/optional_fixture.h"

#include "pages/main/frame_coalescer.h"
#include "pages/main/main_state.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_header.h"
#include "pages/market/market_list_view.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_page.h"
#include "pages/optional/optional_row_cells.h"
#include "pages/optional/optional_side_model.h"
#include "pages/optional/optional_table_model.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/qd_choose_market_btn.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

namespace WatchC = MarketColumns;

}  // namespace

// The watchlist page and a side list over one controller, in a shown window.
class OptionalPageTest : public OptionalFixture {
 protected:
  void SetUp() override {
    OptionalFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(1500, 700);
    // The side list below is given no controller, so the page's controller has to exist before
    // that list is built.
    page = new OptionalPage(window.get(), new OptionalLogic(new OptionalState(), &splash, recordingServices()));
    page->setGeometry(0, 0, 1200, 700);
    logic = page->logic();
    state = logic->state();
    side = new OptionalListView(
        273, [this](const StockRef& s) { clicked << s->innerCode; },
        [this](const StockRef& s) { doubled << s->innerCode; }, window.get());
    // The page ends at x 1200 and the side list spans 1210 to 1483 of the 1500 wide window. They
    // never overlap, so a click reaches the view it is meant for.
    side->setGeometry(1210, 0, 273, 700);
    // Visibility and paint counts need a window that is really shown. Draining afterwards gets the
    // first layout and paint events out of the way before a test body starts.
    window->show();
    drainEvents();
  }

  void TearDown() override {
    // The page and the side list are children of the window and go with it, so both raw pointers
    // are dead after this line. The views go before the base fixture takes down what they use.
    window.reset();
    OptionalFixture::TearDown();
  }

  // Coalesced work waits for the clock as well as the event loop: the clock moves a full interval
  // first, and the drain then delivers what has fallen due.
  void frame() {
    clock.advance(FrameCoalescer::kFrameMs);
    drainEvents();
  }

  QString cell(int row, int column) { return page->model()->index(row, column).data().toString(); }
  MarketRowCells::Tone tone(int row, int column) { return page->model()->cells(row).cells[size_t(column)].tone; }

  // Gives the vertical middle of a row in viewport coordinates, so clicks made with it must be
  // sent to the viewport and not to the side list itself.
  QPoint sideRowPoint(int row) const {
    return QPoint(100, int(side->rows()->rowTop(row) + OptionalState::kSideRowHeight / 2));
  }

  std::unique_ptr<QWidget> window;
  OptionalPage* page = nullptr;
  OptionalListView* side = nullptr;
  // Inner codes in the order the side list called back, single and double clicks kept apart. The
  // lambdas in SetUp append to them.
  QStringList clicked, doubled;
};

TEST_F(OptionalPageTest, AnEmptyWatchlistShowsTheEmptyStateInPageAndSideList) {
  EXPECT_TRUE(page->showsEmptyState());
  EXPECT_TRUE(side->showsEmptyState());
  load(mixed());
  EXPECT_FALSE(page->showsEmptyState());
  EXPECT_FALSE(side->showsEmptyState());
  logic->onChooseMarket(3);  // 美股 … one entry
  EXPECT_FALSE(page->showsEmptyState());
  // The page stays on tab 3 across this load, and the new list holds one Shanghai stock. The tab's
  // filter therefore leaves the page without rows, while the side list, which ignores the tab,
  // still has one.
  load(watchlist({group({info("600000_XSHG", 3)})}));
  EXPECT_TRUE(page->showsEmptyState()) << "the 美股 tab has no entry now";
  EXPECT_FALSE(side->showsEmptyState());
  // The empty state replaces the rows only; the header keeps all its columns.
  EXPECT_TRUE(page->header()->isVisible());
  EXPECT_EQ(page->header()->titles().size(), 19);
}

TEST_F(OptionalPageTest, RowsShowZerosForEmptyLevelsDashesForZeroLimitsAndTheSignOfTheChange) {
  load(watchlist({group({info("600000_XSHG", 3), info("00700_XHKG", 1), info("600519_XSHG", 3)})}));
  // This refers to the stock object that the lists share, not to a copy, so the fields set here
  // are the ones the cells are built from.
  StockInfo& a = *state->stockListMaps.value(QStringLiteral("600000_XSHG"));
  a.bidPrices = {};
  a.bidQtys = {};
  // The change is 0 while the percent is 1.2. The percent cell must then read 1.20% in the neutral
  // tone, which shows that its colour follows the change and not the percent itself.
  a.riseNum = 0;
  a.risePercent = 1.2;
  a.preClosingPrice = 10;
  // The open of 9 lies below the previous close of 10, yet both cells are expected in the Up tone:
  // their colour does not depend on comparing the two.
  a.openingPrice = 9;
  a.limitUpPrice = 0;
  a.limitDownPrice = 9;
  StockInfo& hk = *state->stockListMaps.value(QStringLiteral("00700_XHKG"));
  hk.lastPrice = 320.2;
  hk.riseNum = 0.5;
  // The edits above went straight into the stocks without passing the controller as quotes. Tab 0
  // is selected again before any row is looked up, so indexes and cells are read from the list as
  // it stands afterwards.
  logic->changeMarket(0);
  // Rows are found by pointer, because the place of a stock depends on the sort and not on the
  // order in which it was loaded.
  const int rowA = int(state->stockList.indexOf(state->stockListMaps.value(QStringLiteral("600000_XSHG"))));
  const int rowHk = int(state->stockList.indexOf(state->stockListMaps.value(QStringLiteral("00700_XHKG"))));
  using Tone = MarketRowCells::Tone;
  struct Case {
    int row, column;
    QString text;
    Tone tone;
  };
  // Hong Kong prices carry three decimals and Shanghai prices two: 320.2 becomes 320.200, while 9
  // becomes 9.00. A limit of 0 means no limit and shows as dashes, but an empty bid level shows as
  // a zero price.
  const QList<Case> cases{
      {rowA, WatchC::kBidPrice, "0.00", Tone::Primary},
      {rowA, WatchC::kBidQty, QDUtils::bigNumChangeNoZero(0), Tone::Primary},
      {rowA, WatchC::kLimitUp, "--", Tone::Primary},
      {rowA, WatchC::kLimitDown, "9.00", Tone::Down},
      {rowA, WatchC::kRisePercent, "1.20%", Tone::Primary},
      {rowA, WatchC::kPreClose, "10.00", Tone::Up},
      {rowA, WatchC::kOpen, "9.00", Tone::Up},
      {rowA, WatchC::kMarket, "上海证券交易所", Tone::Primary},
      {rowHk, WatchC::kLastPrice, "320.200", Tone::Up},
      {rowHk, WatchC::kRiseNum, "+0.500", Tone::Up},
      {rowHk, WatchC::kLimitUp, "--", Tone::Primary},
      {rowHk, WatchC::kMarket, "香港交易所", Tone::Primary},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cell(c.row, c.column), c.text) << c.row << "/" << c.column;
    EXPECT_EQ(tone(c.row, c.column), c.tone) << c.row << "/" << c.column;
  }
  EXPECT_TRUE(page->model()->cells(rowHk).hasLimits) << "the limit columns are always there";
  const int pool = int(state->stockList.indexOf(state->stockListMaps.value(QStringLiteral("600519_XSHG"))));
  EXPECT_TRUE(page->model()->cells(pool).pool);
}

TEST_F(OptionalPageTest, FourTabsAndHeaderTapsSortThePageAndTheSideList) {
  load(mixed());
  ASSERT_EQ(page->tabs().size(), 4);
  for (QDChooseMarketBtn* tab : page->tabs()) {
    EXPECT_EQ(tab->size(), QSize(150, 32));
    EXPECT_EQ(tab->options().imageWidth, 15);
    EXPECT_FALSE(tab->options().hasDropDown);
  }
  EXPECT_TRUE(page->tabs()[0]->options().isSelected);
  // The point is the middle of a 150 by 32 tab.
  QTest::mouseClick(page->tabs()[2], Qt::LeftButton, {}, QPoint(75, 16));
  EXPECT_EQ(state->marketTab, OptionalState::kHongKong);

  // Back to the tab with every market before sorting; under the Hong Kong tab AAPL could not reach
  // the top row further down.
  QTest::mouseClick(page->tabs()[0], Qt::LeftButton, {}, QPoint(75, 16));
  // The widths of the three columns to the left add up to the left edge of the wanted column, and
  // 10 more pixels land inside it. A column put in before it has to be added to this sum.
  const int x = WatchC::kTable[WatchC::kIndex].width + WatchC::kTable[WatchC::kCode].width +
                WatchC::kTable[WatchC::kName].width + 10;  // 最新价
  QTest::mouseClick(page->header(), Qt::LeftButton, {}, QPoint(x, 18));
  EXPECT_EQ(state->sortRule, 3);
  EXPECT_EQ(cell(0, WatchC::kCode), QStringLiteral("00700"));
  EXPECT_EQ(side->model()->cells(0).code, QStringLiteral("00700"));

  // The side list's header: 名称代码 sorts by code, and the page follows.
  QTest::mouseClick(side, Qt::LeftButton, {}, QPoint(20, 32 + 16));
  // Rule 1 puts the highest code first here. Letters compare after digits, so AAPL comes ahead of
  // 600000, 00700 and 000001.
  EXPECT_EQ(state->sortRule, 1);
  EXPECT_EQ(cell(0, WatchC::kCode), QStringLiteral("AAPL"));
}

TEST_F(OptionalPageTest, SideRowsCarryMarketHoldingAndPoolBadges) {
  held << QStringLiteral("00700_XHKG");
  // The suffix XXXX belongs to no known exchange. Such a stock still gets a row, but with an empty
  // market label and badge 0.
  add(QStringLiteral("X_XXXX"), "999", 2);
  load(watchlist({group({info("600000_XSHG", 3), info("000001_XSHE", 3), info("00700_XHKG", 1, 320.2, -1, -0.3),
                         info("AAPL_XNAS", 2), info("600519_XSHG", 3), info("X_XXXX", 2)})}));
  // Keyed by full code, so the checks do not depend on the order of the side list.
  QHash<QString, OptionalSideCells> byCode;
  for (int row = 0; row < side->model()->rowCount(); ++row)
    byCode.insert(side->model()->codeOf(row), side->model()->cells(row));
  EXPECT_EQ(byCode["600000_XSHG"].market, QStringLiteral("SH"));
  EXPECT_EQ(byCode["000001_XSHE"].market, QStringLiteral("SZ"));
  EXPECT_EQ(byCode["00700_XHKG"].market, QStringLiteral("HK"));
  EXPECT_EQ(byCode["AAPL_XNAS"].market, QStringLiteral("US"));
  EXPECT_TRUE(byCode["X_XXXX"].market.isEmpty());
  EXPECT_EQ(byCode["X_XXXX"].marketBadge, 0u);
  EXPECT_TRUE(byCode["00700_XHKG"].held);
  EXPECT_FALSE(byCode["600000_XSHG"].held);
  EXPECT_TRUE(byCode["600519_XSHG"].pool);
  EXPECT_EQ(byCode["00700_XHKG"].percent, QStringLiteral("-0.30%"));
  EXPECT_EQ(byCode["00700_XHKG"].tone, OptionalSideCells::Down);
  EXPECT_EQ(byCode["AAPL_XNAS"].percent, QStringLiteral("0.00%"));
  EXPECT_EQ(byCode["AAPL_XNAS"].tone, OptionalSideCells::Flat);
}

// At a fifth of a 1366-px window the side list is 273 wide: the held tag
// keeps its small size in both languages, so the code beside it shows whole;
// a name cut to its room shows whole on hover (and only there).
TEST_F(OptionalPageTest, SideRowsShowTheCodeBesideTheHeldTagAndACutNameWholeOnHover) {
  // The name is changed in the splash's stock map before the load, so the row is built with it.
  const QString longName = QStringLiteral("宁德时代新能源科技股份有限公司");
  (*splash.stockListMaps.find(QStringLiteral("600519_XSHG")))->name = longName;
  held << QStringLiteral("600519_XSHG") << QStringLiteral("00700_XHKG");
  load(watchlist({group({info("600519_XSHG", 3), info("00700_XHKG", 1), info("AAPL_XNAS", 2)})}));
  drainEvents();
  OptionalSideRows* rows = side->rows();
  for (const char* locale : {"zh_CN", "en_US"}) {
    Texts::setLocale(QString::fromLatin1(locale));
    DisplayChanges::announceLanguage();
    drainEvents();
    // Only the first two rows are checked, which are the held stocks; AAPL is not held and has no
    // tag to measure.
    for (int row = 0; row < 2; ++row) {
      const OptionalSideRows::LeftPart left = rows->leftPart(row, 0);
      EXPECT_EQ(left.code, side->model()->cells(row).code) << locale << " row " << row;
      EXPECT_EQ(left.heldBox.width(), 25) << locale;
    }
  }
  // If no row had the long name, the search would stop at rowCount, which is not a valid row. The
  // short row is then whichever of the first two rows is not the long one.
  int longRow = 0;
  while (longRow < side->model()->rowCount() && side->model()->cells(longRow).name != longName) ++longRow;
  const int shortRow = longRow == 0 ? 1 : 0;
  // With a top of 0 the boxes come back relative to the row, which is why the row's real top is
  // added later when the event position is made.
  const OptionalSideRows::LeftPart cut = rows->leftPart(longRow, 0);
  // The ellipsis proves that the name was really cut. Had it fitted, the last tooltip case would
  // prove nothing.
  ASSERT_TRUE(cut.name.endsWith(QChar(0x2026))) << cut.name.toStdString();
  struct Case {
    int row;
    QPointF at;  // within the row
    QString tip;
  };
  // The cases without a tooltip come first: a shown tooltip hides only after a delay.
  const Case cases[] = {
      {shortRow, rows->leftPart(shortRow, 0).nameBox.center(), QString()},  // a name that fits
      {longRow, cut.codeBox.center(), QString()},                           // the cut name's row, its whole code
      {longRow, QPointF(rows->viewport()->width() - 20, cut.nameBox.center().y()), QString()},  // its change rate
      {longRow, cut.nameBox.center(), longName},
  };
  QWidget* viewport = rows->viewport();
  for (const Case& c : cases) {
    const QPoint at = (c.at + QPointF(0, rows->rowTop(c.row))).toPoint();
    // The help event is built and sent directly, so the test need not wait for the hover delay,
    // and the tooltip can be checked as soon as sendEvent returns.
    QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &help);
    EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.tip) << c.row << " at " << at.x();
  }
  // The tooltip belongs to the whole application and would otherwise outlast this test.
  QToolTip::hideText();
}

TEST_F(OptionalPageTest, SideListClicksUseTheHostsCallbacksAndShareTheCursor) {
  load(mixed());
  QWidget* rows = side->rows()->viewport();
  QTest::mouseClick(rows, Qt::LeftButton, {}, sideRowPoint(3));
  EXPECT_EQ(clicked, QStringList{state->stockAllListMaps[3]->innerCode});
  EXPECT_EQ(state->cursorRow, 3);
  clock.advance(200);
  // A second click 200 ms after the first counts as a double click. It goes to the double callback
  // alone: the final count of two single clicks is this row's first click plus the arrow key.
  QTest::mouseClick(rows, Qt::LeftButton, {}, sideRowPoint(3));
  EXPECT_EQ(doubled, QStringList{state->stockAllListMaps[3]->innerCode});
  // Arrows move and call back; F5 and Enter do nothing here.
  clock.advance(600);
  // The cursor is on row 3 from the clicks, so Up has to report row 2.
  QTest::keyClick(side->rows(), Qt::Key_Up);
  EXPECT_EQ(clicked.last(), state->stockAllListMaps[2]->innerCode);
  QTest::keyClick(side->rows(), Qt::Key_F5);
  QTest::keyClick(side->rows(), Qt::Key_Return);
  EXPECT_EQ(doubled.size(), 1);
  EXPECT_EQ(clicked.size(), 2);
}

TEST_F(OptionalPageTest, ABurstOfQuotesRepaintsEachViewOnceAndSignalsOnlyTouchedRows) {
  load(mixed());
  // Lets the repaint caused by the load happen now, so it is not counted with the burst.
  frame();
  QSignalSpy pageChanged(page->model(), &QAbstractItemModel::dataChanged);
  QSignalSpy sideChanged(side->model(), &QAbstractItemModel::dataChanged);
  const int pagePaints = page->list()->paintCount();
  const int sidePaints = side->rows()->paintCount();
  for (int i = 0; i < 1000; ++i) {
    // Odd steps go to 00700 and even ones to AAPL, 500 quotes each, all within one frame because
    // the clock stands still during the loop.
    const QString code = i % 2 ? QStringLiteral("00700_XHKG") : QStringLiteral("AAPL_XNAS");
    logic->handleMarket(quote(code, 100 + i * 0.01, 1));
  }
  frame();
  const QSet<int> touched{1, 3};  // 000001, 00700, 600000, AAPL by code
  QSet<int> signalled;
  for (const QList<QVariant>& args : pageChanged) {
    // Each signal must cover a single row; a range from 1 to 3 would also touch row 2, which got
    // no quote.
    EXPECT_EQ(args[0].value<QModelIndex>().row(), args[1].value<QModelIndex>().row());
    signalled.insert(args[0].value<QModelIndex>().row());
  }
  EXPECT_EQ(signalled, touched);
  // One signal for each touched row, not one for each of the 1000 quotes.
  EXPECT_EQ(sideChanged.count(), 2);
  EXPECT_EQ(page->list()->paintCount(), pagePaints + 1);
  EXPECT_EQ(side->rows()->paintCount(), sidePaints + 1);
}

TEST_F(OptionalPageTest, EnglishTitlesAreEnglishToTheLimitColumns) {
  Texts::setLocale(QStringLiteral("en_US"));
  // Setting the locale comes first, since the views take their texts anew when the change is
  // announced.
  DisplayChanges::announceLanguage();
  drainEvents();
  const QStringList titles = page->header()->titles();
  EXPECT_EQ(titles[WatchC::kBidQty], QStringLiteral("Buy Vol"));
  EXPECT_EQ(titles[WatchC::kPreClose], QStringLiteral("Prev.Close"));
  EXPECT_EQ(titles[WatchC::kLimitUp], QStringLiteral("Limit Up"));
  EXPECT_EQ(titles[WatchC::kLimitDown], QStringLiteral("Limit Down"));
  EXPECT_EQ(page->tabs()[0]->options().title, QStringLiteral("All"));
}
