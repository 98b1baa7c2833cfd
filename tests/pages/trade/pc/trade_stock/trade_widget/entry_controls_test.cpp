/*
 * Drives four order-entry controls inside a shown window: a row of fractions, a row with two time
 * boxes, a choice list in an overlay and a notice. The first three hand their taps to a callback
 * that appends the index to a list local to the test, and the test compares that list with the
 * clicks it sent. The controls belong to the fixture's window, which is deleted after the test
 * body has returned, so those callbacks must not run during teardown: the lists they refer to are
 * gone by then.
 */
#include "common/style_text.h"
#include "entry_widget_fixture.h"
#include "pages/main/focus_node.h"
#include "pages/trade/pc/trade_stock/trade_widget/algo_select_pop.h"
#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_qf_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_quick_num_page.h"
#include "pages/trade/pc/trade_stock/trade_widget/trade_time_select.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/overlay/pop_toast_manager.h"

#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

class EntryControlsTest : public EntryWidgetTest {};

TEST_F(EntryControlsTest, FractionRowShowsTheSelectedIndexAndReportsTaps) {
  QList<FocusNode*> nodes;
  for (int i = 0; i < 4; ++i) nodes << new FocusNode(window.get());
  QList<int> reported;
  // The index -1 stands for no selection, so the row starts with every radio unchosen.
  auto* row =
      new TradeQuickNumPage({nodes, {"全仓", "1/2", "1/3", "1/4"}, -1, [&](int i) { reported << i; }}, window.get());
  row->setFixedWidth(400);
  showWindow();
  ASSERT_EQ(row->radios().size(), 4);
  for (RadioListTileSuper* radio : row->radios()) EXPECT_FALSE(radio->isChosen());
  // Four radios share the fixed 400 px, which gives 100 px each and puts the second one at x =
  // 100.
  EXPECT_EQ(row->radios()[1]->x(), 100) << "spread over the width";

  QTest::mouseClick(row->radios()[2], Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(reported, QList<int>({2}));
  // The index moves away from the radio just tapped, so the checks below show that the old choice
  // is dropped as well as the new one set.
  row->setSelectedIndex(1);
  EXPECT_TRUE(row->radios()[1]->isChosen());
  EXPECT_FALSE(row->radios()[2]->isChosen());
  // The chosen fraction again: its share of the figure as it is now.
  QTest::mouseClick(row->radios()[1], Qt::LeftButton, {}, QPoint(20, 10));
  EXPECT_EQ(reported, QList<int>({2, 1}));

  nodes[3]->requestFocus();
  EXPECT_TRUE(row->radios()[3]->hasFocus());
  EXPECT_TRUE(nodes[3]->hasFocus());
  look(row, QStringLiteral("fractions"));
}

TEST_F(EntryControlsTest, TimeRowReportsWhichBoxWasTapped) {
  QList<int> taps;
  auto* row = new TradeTimeSelect({87, 80, 26, 14, 20, QStringLiteral("09:30"), QStringLiteral("14:55"),
                                   QStringLiteral("起止时间"), [&](int i) { taps << i; }},
                                  window.get());
  showWindow();
  EXPECT_EQ(row->startBox(), QRect(100, 0, 87, 26));
  QTest::mouseClick(row, Qt::LeftButton, {}, row->startBox().center());
  QTest::mouseClick(row, Qt::LeftButton, {}, row->endBox().center());
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(10, 10));  // the label
  // The click on the label adds nothing, so the list holds just 0 for the start box and 1 for the
  // end box.
  EXPECT_EQ(taps, QList<int>({0, 1}));
  row->setTimes(QStringLiteral("10:00"), QStringLiteral("11:00"));
  EXPECT_EQ(row->startText(), QStringLiteral("10:00"));
  look(row, QStringLiteral("time-row"));
}

TEST_F(EntryControlsTest, ChoiceListScrollsWhenTheOverlayIsLowerThanItsRows) {
  auto* anchor = new QWidget(window.get());
  anchor->setGeometry(20, 20, 200, 26);
  showWindow();
  QList<int> chosen;
  // The rectangle is relative to the anchor, and its height of 60 is too low for four rows, which
  // forces the list to scroll.
  ASSERT_TRUE(AlgoSelectPop::showBelow(anchor, {"限价单", "TWAP", "VWAP", "Trigger"}, [&](int i) { chosen << i; },
                                       {100, 26, 200, 60}));
  auto* pop = PopToastManager::instance().currentEntry()->findChild<AlgoSelectPop*>();
  ASSERT_NE(pop, nullptr);
  drainEvents();
  // The anchor sits at (20, 20) and the offset is (100, 26), which gives (120, 46) in the window.
  EXPECT_EQ(pop->mapTo(window.get(), QPoint(0, 0)), QPoint(120, 46));
  EXPECT_EQ(pop->height(), 60);
  ASSERT_EQ(pop->rowCount(), 4);
  EXPECT_EQ(pop->row(0)->height(), EntryMetrics::kChoiceRowHeight);
  EXPECT_GT(pop->verticalScrollBar()->maximum(), 0) << "two of four rows show";
  look(window.get(), QStringLiteral("choices"));

  // Brings the last row into the visible part before it is clicked.
  pop->verticalScrollBar()->setValue(pop->verticalScrollBar()->maximum());
  QTest::mouseClick(pop->row(3), Qt::LeftButton, {}, QPoint(20, 15));
  EXPECT_EQ(chosen, QList<int>({3}));
  drainEvents();
  EXPECT_FALSE(PopToastManager::instance().isShowing());

  anchor->hide();
  // A hidden anchor is refused: the call returns false and no overlay entry is left behind.
  EXPECT_FALSE(AlgoSelectPop::showBelow(anchor, {"限价单"}, [&](int i) { chosen << i; }, {0, 26, 200, 60}));
  EXPECT_FALSE(PopToastManager::instance().isShowing());
}

TEST_F(EntryControlsTest, QfiiNoticeTakesNoSpaceWhenHidden) {
  auto* column = new QVBoxLayout(window.get());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* notice = new TradeQFPage(false, window.get());
  auto* below = new QWidget(window.get());
  below->setFixedHeight(30);
  column->addWidget(notice);
  column->addWidget(below);
  column->addStretch(1);
  window->resize(320, 200);
  showWindow();
  // Margins and spacing are zero, so any height kept by the hidden notice would push this widget
  // below y = 0.
  EXPECT_EQ(below->y(), 0);
  notice->setShow(true);
  drainEvents();
  EXPECT_GT(below->y(), 0);
  EXPECT_EQ(notice->text(), TradeQFPage::noticeText());
  EXPECT_EQ(notice->textFormat(), Qt::PlainText);
  // At a window width of 320 the notice may wrap to three lines at most, plus its padding above
  // and below.
  EXPECT_LE(notice->height(), 3 * notice->fontMetrics().lineSpacing() + 2 * EntryMetrics::kNoticePadding);
  look(notice, QStringLiteral("qfii"));
}
