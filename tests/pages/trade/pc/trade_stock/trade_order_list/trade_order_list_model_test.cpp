/*
 * Checks what the order table's model hands to its view: cell texts, tone, tick states, the number
 * of columns and the change signals. Orders are loaded through the controller first and the model
 * is built over it afterwards, so its rows are there from the start. Later controller actions must
 * reach the view as row, header or reset signals.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"

#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_fixture.h"

#include <QSignalSpy>

using TradeOrderListModelTest = TradeOrderListFixture;

TEST_F(TradeOrderListModelTest, QuantitiesPricesAndAveragePriceRead) {
  // 300 of 1,000 are filled, which leaves 700 unfilled. The order price reads with two decimals
  // and the average price with three; the second order has no average price set and shows dashes.
  EntrustInfo partly = orderOf(1, "3", "00700", 368.4, 1000);
  partly.dealAmount = 300;
  partly.avgPrice = 368.2;
  EntrustInfo open = orderOf(2, "2", "00005", 50, 12000);
  orders->getOrderList();
  deliver({partly, open});
  TradeOrderListModel model(orders, logic);
  auto text = [&](int row, int column) { return model.data(model.index(row, column), Qt::DisplayRole).toString(); };
  EXPECT_EQ(text(0, TradeOrderListModel::kAmount), QStringLiteral("1,000"));
  EXPECT_EQ(text(0, TradeOrderListModel::kUnfilled), QStringLiteral("700"));
  EXPECT_EQ(text(0, TradeOrderListModel::kFilled), QStringLiteral("300"));
  EXPECT_EQ(text(0, TradeOrderListModel::kPrice), QStringLiteral("368.40"));
  EXPECT_EQ(text(0, TradeOrderListModel::kAvgPrice), QStringLiteral("368.200"));
  EXPECT_EQ(text(1, TradeOrderListModel::kAvgPrice), QStringLiteral("--"));
  EXPECT_EQ(text(1, TradeOrderListModel::kUnfilled), QStringLiteral("12,000"));
  EXPECT_EQ(model.data(model.index(0, TradeOrderListModel::kPrice), ListCellRole::kTone).toInt(), ListCellRole::kPrice);
  // Column numbers start at 0 and kOperator is the last, so a count equal to kOperator means that
  // column is left out.
  EXPECT_EQ(model.columnCount(), TradeOrderListModel::kOperator);
}

TEST_F(TradeOrderListModelTest, ChecksChangeTheirRowAndReloadsReset) {
  orders->getOrderList();
  deliver({orderOf(1, "2"), orderOf(2, "2"), orderOf(3, "7")});
  TradeOrderListModel model(orders, logic);
  // The spies are attached after the load, so they count just what the following actions cause.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy header(&model, &QAbstractItemModel::headerDataChanged);
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  orders->onOrderChoose(1);
  ASSERT_EQ(changed.count(), 1);
  // The two arguments are the top-left and bottom-right corners of the change; both in row 1 means
  // no other row is reported.
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
  EXPECT_TRUE(model.data(model.index(1, TradeOrderListModel::kCheck), ListCellRole::kChecked).toBool());
  orders->onChooseAll();
  EXPECT_TRUE(model.headerData(TradeOrderListModel::kCheck, Qt::Horizontal, ListCellRole::kChecked).toBool());
  // One header signal for both actions together, and no reset, since ticking leaves the set of
  // rows as it was.
  EXPECT_EQ(header.count(), 1);
  EXPECT_EQ(reset.count(), 0);
  orders->changeOrderListType(TradeOrderListState::kFilled);
  // A tab change replaces the rows as a whole. Of the three orders only number 3 has status 7, so
  // one row is left.
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(model.rowCount(), 1);
}

TEST_F(TradeOrderListModelTest, TheOperatorColumnShowsOnlyForMinusOne) {
  // Set before the model is built, so the extra column is there when its count is first read.
  state->organUserType = -1;
  EntrustInfo order = orderOf(1, "2");
  order.name = QStringLiteral("李四");
  orders->getOrderList();
  deliver({order});
  TradeOrderListModel model(orders, logic);
  ASSERT_EQ(model.columnCount(), TradeOrderListModel::kOperator + 1);
  EXPECT_EQ(model.data(model.index(0, TradeOrderListModel::kOperator), Qt::DisplayRole).toString(),
            QStringLiteral("李四"));
}
