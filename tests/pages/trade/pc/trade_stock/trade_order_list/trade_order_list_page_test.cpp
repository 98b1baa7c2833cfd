/*
 * Drives the order page with mouse clicks on its rows, titles, tabs and cancel button, then checks
 * the controller's state and what the page shows. Each test starts with the page in a visible
 * window and twenty orders loaded. Click positions come from the laid-out table, so the window
 * must be exposed, and a cell scrolled into view, before a click can land on it.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"

#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/list_table/sort_header_view.h"
#include "pages/trade/pc/trade_stock/list_table/trade_list_metrics.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_fixture.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"
#include "widgets/controls/radio_list_tile_super.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class TradeOrderListPageTest : public TradeOrderListFixture {
 protected:
  void SetUp() override {
    TradeOrderListFixture::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(900, 400);
    // The window is the page's parent and deletes it, so the raw pointer is valid only while the
    // window lives.
    page = new TradeOrderListPage(orders, logic, window.get());
    page->setGeometry(window->rect());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    orders->getOrderList();
    QList<EntrustInfo> data;
    // Every fourth order, at i = 3, 7, 11, 15 and 19, has status 7; the other fifteen have status
    // 2.
    for (int i = 0; i < 20; ++i) data << orderOf(100 + i, i % 4 == 3 ? QStringLiteral("7") : QStringLiteral("2"));
    deliver(data);
  }
  void TearDown() override {
    // The window goes first, so the page is deleted while the controller it shows still exists.
    window.reset();
    TradeOrderListFixture::TearDown();
  }

  void tapRow(int row, int column = TradeOrderListModel::kName) {
    ListTableView* table = page->table();
    // A cell outside the viewport cannot be clicked, so it is scrolled in before its rectangle is
    // read; the rectangle is in viewport coordinates, as the click is.
    table->scrollTo(table->model()->index(row, column));
    const QRect box = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
  }
  void tapHeader(int column) {
    QHeaderView* header = page->table()->horizontalHeader();
    // Scrolling sideways to a title goes through the cell in row 0, so the table needs at least
    // one row.
    page->table()->scrollTo(page->table()->model()->index(0, column));
    // The section position already allows for the sideways scroll; half the width moves the click
    // to the middle of the title.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, header->height() / 2));
  }

  std::unique_ptr<QWidget> window;
  TradeOrderListPage* page = nullptr;
};

TEST_F(TradeOrderListPageTest, RowTapsTickTheirBoxAndTheTitleBoxTicksAll) {
  tapRow(0);
  tapRow(5, TradeOrderListModel::kCheck);
  EXPECT_EQ(orders->state()->chooseMap.size(), 2);
  // Two of twenty rows are ticked, so the title box ticks the remaining eighteen.
  tapHeader(TradeOrderListModel::kCheck);
  EXPECT_TRUE(orders->state()->isAll);
  EXPECT_TRUE(page->model()->headerData(TradeOrderListModel::kCheck, Qt::Horizontal, ListCellRole::kChecked).toBool());
  EXPECT_EQ(orders->state()->chooseMap.size(), 20);
}

TEST_F(TradeOrderListPageTest, TheTableScrollsSidewaysAndAReloadKeepsThePlace) {
  ListTableView* table = page->table();
  drainEvents();  // the table lays itself out after the reset
  // The columns must be wider than the window, or a scroll value of 200 would be cut back to the
  // maximum and the test would show nothing.
  ASSERT_GT(table->horizontalScrollBar()->maximum(), 0);
  table->horizontalScrollBar()->setValue(200);
  table->verticalScrollBar()->setValue(64);
  orders->getOrderList();
  QList<EntrustInfo> data;
  // The reply has the same number of rows but new order numbers, so the place is kept by position
  // and not by finding an old order again.
  for (int i = 0; i < 20; ++i) data << orderOf(200 + i, QStringLiteral("2"));
  deliver(data);
  drainEvents();
  EXPECT_EQ(table->horizontalScrollBar()->value(), 200);
  EXPECT_EQ(table->verticalScrollBar()->value(), 64);
  EXPECT_EQ(table->horizontalHeader()->offset(), 200);  // the titles move with the rows
}

TEST_F(TradeOrderListPageTest, StatusTabsAndSortTitles) {
  RadioListTileSuper* filled = page->topBar()->tab(TradeOrderListState::kFilled);
  QTest::mouseClick(filled, Qt::LeftButton, Qt::NoModifier, filled->rect().center());
  // The five orders with status 7.
  EXPECT_EQ(page->model()->rowCount(), 5);
  tapHeader(TradeOrderListModel::kPrice);
  EXPECT_EQ(orders->state()->sortType, TradeOrderListLogic::kPriceUp);
  // For the price column the first mark goes with ascending order.
  EXPECT_EQ(page->table()->sortHeader()->markOf(TradeOrderListModel::kPrice), TradeListMetrics::kSortFirst);
}

TEST_F(TradeOrderListPageTest, CancelButtonFollowsTheAccountAndAsks) {
  EXPECT_TRUE(page->cancelButton()->isVisible());
  tapRow(0);
  QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
  // The click leads to a question; the test leaves it unanswered.
  ASSERT_EQ(questions.size(), 1);
  state->organUserType = -1;
  // The page picks up the changed account type with this refilter and hides the button.
  orders->filterOrderList();
  EXPECT_FALSE(page->cancelButton()->isVisible());
}
