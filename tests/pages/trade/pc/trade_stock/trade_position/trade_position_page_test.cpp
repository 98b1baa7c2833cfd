/*
 * Runs the whole position page in a real window and works it with mouse clicks and key presses.
 * Input goes from the page's tabs, headers, rows and buttons to the logic, and the tests read the
 * result from the table's model, the header marks or the fixture's recordings. Thirty prepared
 * holdings fill more rows than the window shows, which the scrolling test relies on. Frame-bound
 * updates wait for the test clock, so tests advance it before they look at what depends on a
 * repaint.
 */
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"

#include "pages/main/frame_coalescer.h"
#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_list_fixture.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/paint_counter.h"
#include "utils/eventbus/display_changes.h"
#include "utils/translation/texts.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

// The page in a window of its own over recording services, driven by taps and keys.
class TradePositionPageTest : public TradeListFixture {
 protected:
  void SetUp() override {
    TradeListFixture::SetUp();
    for (int i = 0; i < 30; ++i) {
      // Every third holding, i = 2, 5 up to 29, is an A-share: 10 of them against 20 from Hong
      // Kong.
      const bool hk = i % 3 != 2;
      // Code and "no" are padded with zeros, to "00007" and "07" for i = 7, so that text order
      // equals number order and row i shows holding i.
      StockPositionInfo& p = hold(QStringLiteral("%1_%2").arg(i, 5, 10, QLatin1Char('0')).arg(hk ? "XHKG" : "XSHG"),
                                  hk ? 1 : 3, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 100 + i, 10 + i);
      p.holdYk = i % 2 ? -i : i;
    }
    logic_ = new TradePositionLogic(logic, recordingServices());
    logic_->setParent(&context);
    // The list is ready before the page is built on it.
    logic_->filterPositionList();
    window = std::make_unique<QWidget>();
    window->resize(1200, 500);
    page = new TradePositionPage(logic_, logic, window.get());
    page->setGeometry(window->rect());
    window->show();
    // Clicks, focus and painting need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    // Deletes the page along with its window while the logic objects it reads still exist; the
    // base class may take those down only afterwards.
    window.reset();
    TradeListFixture::TearDown();
  }

  void tapHeader(int column) {
    QHeaderView* header = page->table()->horizontalHeader();
    // The viewport position allows for horizontal scrolling. The middle of the section is used
    // because a press near its edge could be taken as a resize.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    // Mouse events of a scroll area belong to its viewport, not to the widget itself.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
  }
  void tapRow(int row) {
    ListTableView* table = page->table();
    // The row must be in view: for one scrolled away the rectangle lies outside the viewport and
    // the click would miss it.
    const QRect box = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
  }

  TradePositionLogic* logic_ = nullptr;
  std::unique_ptr<QWidget> window;
  TradePositionPage* page = nullptr;
};

TEST_F(TradePositionPageTest, BarsAndRowsHaveTheirHeights) {
  EXPECT_EQ(page->topBar()->height(), TradeListMetrics::kBarHeight);
  EXPECT_EQ(page->table()->rowHeight(0), TradeListMetrics::kRowHeight);
  EXPECT_EQ(page->table()->model()->rowCount(), 30);
  EXPECT_TRUE(page->closeButton()->isVisible());
  EXPECT_TRUE(page->closeAllButton()->isVisible());
}

TEST_F(TradePositionPageTest, AMarketTabFiltersTheRows) {
  RadioListTileSuper* shanghai = page->topBar()->tab(TradePositionState::kShanghaiShenzhen);
  QTest::mouseClick(shanghai, Qt::LeftButton, Qt::NoModifier, shanghai->rect().center());
  // The ten A-shares of the thirty holdings.
  EXPECT_EQ(page->table()->model()->rowCount(), 10);
  EXPECT_TRUE(shanghai->isChosen());
  EXPECT_FALSE(page->topBar()->tab(TradePositionState::kAll)->isChosen());
}

TEST_F(TradePositionPageTest, ThreeTapsOnCodeSortUpDownAndBackWithTheirMarks) {
  SortHeaderView* header = page->table()->sortHeader();
  // Remembered as the unsorted start, which the third tap has to bring back.
  const QString first = page->table()->model()->index(0, TradePositionModel::kCode).data().toString();
  tapHeader(TradePositionModel::kCode);
  EXPECT_EQ(header->markOf(TradePositionModel::kCode), TradeListMetrics::kSortFirst);
  // Row 0 reads "00000" before and after this tap, as order by "no" and by code agree here; the
  // mark is what shows that the sort is on. The second tap then brings "00029" to the top.
  EXPECT_EQ(page->table()->model()->index(0, TradePositionModel::kCode).data().toString(), QStringLiteral("00000"));
  tapHeader(TradePositionModel::kCode);
  EXPECT_EQ(header->markOf(TradePositionModel::kCode), TradeListMetrics::kSortSecond);
  EXPECT_EQ(page->table()->model()->index(0, TradePositionModel::kCode).data().toString(), QStringLiteral("00029"));
  tapHeader(TradePositionModel::kCode);
  EXPECT_EQ(header->markOf(TradePositionModel::kCode), TradeListMetrics::kSortDefault);
  EXPECT_EQ(page->table()->model()->index(0, TradePositionModel::kCode).data().toString(), first);
  // A column that can't be sorted has an empty mark, not the default one.
  EXPECT_EQ(header->markOf(TradePositionModel::kName), QString());
}

TEST_F(TradePositionPageTest, ARowTapSelectsAndArrowKeysMoveAndScroll) {
  tapRow(2);
  EXPECT_EQ(clicked, QStringList{logic_->state()->positionList[2]});
  // The click must also bring the keyboard focus, or the arrow keys below would go elsewhere.
  EXPECT_TRUE(page->table()->hasFocus());
  // From row 2 the presses go to row 1, row 0 and then round to row 29.
  QTest::keyClick(page->table(), Qt::Key_Up);
  QTest::keyClick(page->table(), Qt::Key_Up);
  QTest::keyClick(page->table(), Qt::Key_Up);  // wraps to the last row
  EXPECT_EQ(clicked.last(), logic_->state()->positionList[29]);
  // The scroll aims at the top edge of the row, 29 row heights down.
  EXPECT_EQ(page->table()->scrollTarget(), 29 * TradeListMetrics::kRowHeight);
  // A held key repeats: only the first press moves.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), true);
  // The last constructor argument marks the event as a repeat. If it were obeyed, Down from row 29
  // would wrap to row 0 and record another click.
  QApplication::sendEvent(page->table(), &repeat);
  EXPECT_EQ(clicked.last(), logic_->state()->positionList[29]);
  // The selected row draws on the chosen ground.
  clock.advance(FrameCoalescer::kFrameMs);
  // Read after a frame has passed, since row changes are gathered until then.
  EXPECT_TRUE(page->table()->model()->index(29, 0).data(ListCellRole::kSelected).toBool());
}

TEST_F(TradePositionPageTest, AnOperatorAccountHasNoCloseButtonsButTheOperatorColumn) {
  state->organUserType = -1;
  // The page already exists, so it has to hide its buttons and add the column while running.
  logic_->filterPositionList();
  EXPECT_FALSE(page->closeButton()->isVisible());
  EXPECT_FALSE(page->closeAllButton()->isVisible());
  EXPECT_EQ(page->table()->model()->columnCount(), TradePositionModel::kOperator + 1);
}

TEST_F(TradePositionPageTest, ButtonsAskTheController) {
  // With no row selected the button leads to a hint. Closing everything needs no selection and
  // goes straight to its question.
  QTest::mouseClick(page->closeButton(), Qt::LeftButton);
  EXPECT_EQ(toast.texts.last(), QStringLiteral("请先选择一个持仓"));
  QTest::mouseClick(page->closeAllButton(), Qt::LeftButton);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0].title, QStringLiteral("全部平仓"));
}

TEST_F(TradePositionPageTest, AThousandQuotesRepaintTheRowsAtMostOnce) {
  PaintCounter counter;
  // Lets the repaints left over from set-up happen before counting starts.
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  page->table()->viewport()->installEventFilter(&counter);
  YsHqInfo q;
  for (int i = 0; i < 1000; ++i) {
    // The quotes take turns on the first three rows, which are in view and so would each cause a
    // repaint if passed on at once.
    q.contractNo1 = logic_->state()->positionList[i % 3];
    q.qLastPrice = 50 + i * 0.001;
    logic->onMarket(q);
  }
  drainEvents();
  // Events were processed but the clock stood still, so the quotes must not have reached the
  // screen.
  EXPECT_EQ(counter.paints, 0);
  clock.advance(FrameCoalescer::kFrameMs);
  drainEvents();
  EXPECT_LE(counter.paints, 1);
  // The counter is a local and ends before the viewport does.
  page->table()->viewport()->removeEventFilter(&counter);
}

// The rows keep their texts once made; after a live switch they show the
// server's side words and the titles as a page built in that language does.
TEST_F(TradePositionPageTest, ALiveSwitchShowsWhatAPageBuiltInThatLanguageShows) {
  for (const QString& code : logic_->state()->positionList.mid(0, 4))
    logic->state()->positionMap.find(code)->openTypeStr = code.endsWith(u'G') ? QStringLiteral("买入") : "卖出";
  // Runs the list through again so that the page picks up the side words just written into the
  // map.
  logic_->filterPositionList();
  // Joins the titles and the texts of the first four rows into one string, so two pages can be
  // compared as a whole. It goes through the model, the way the view gets its texts.
  const auto shown = [](const TradePositionPage& p) {
    const QAbstractItemModel* model = p.table()->model();
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column)
      texts << model->headerData(column, Qt::Horizontal).toString();
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < model->columnCount(); ++column)
        texts << model->index(row, column).data().toString();
    }
    return texts.join(u'|').toStdString();
  };
  // Proves that the side words are among the compared texts; otherwise the comparison below would
  // say nothing about them.
  EXPECT_NE(shown(*page).find("买入"), std::string::npos);
  for (const char* locale : {"en_US", "zh_CN"}) {
    // The locale has to be in place before the announcement, because listeners fetch their texts
    // again when it comes.
    Texts::setLocale(QString::fromLatin1(locale));
    DisplayChanges::announceLanguage();
    drainEvents();
    // Built after the switch and therefore the reference. Though it has the window as parent, it
    // is a local and leaves the window at the end of each pass.
    const TradePositionPage fresh(logic_, logic, window.get());
    EXPECT_EQ(shown(*page), shown(fresh)) << locale;
  }
}
