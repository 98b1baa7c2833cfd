/*
 * Checks how the order-list controller queries, filters, sorts, ticks and reloads. Most tests ask
 * for a load, answer it with made-up rows, call a controller action and compare the order numbers
 * left in showList. The last two call onInit(), which sends the first query itself, and one of
 * them then drives reloads through page announcements and socket pushes.
 */
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_fixture.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/eventbus/trade_changes.h"

#include <QSignalSpy>

using TradeOrderListLogicTest = TradeOrderListFixture;

TEST_F(TradeOrderListLogicTest, RequestAsksForTodaysOrdersAndTheAlgorithmicOrderOnlyWhenSet) {
  orders->getOrderList(0, true);
  orders->getOrderList(57, false);
  ASSERT_EQ(orderQueries.size(), 2);
  EXPECT_EQ(orderQueries[0].body.toJson(),
            R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":null})");
  EXPECT_TRUE(orderQueries[0].loading);
  EXPECT_EQ(orderQueries[1].body.toJson(),
            R"({"cancel":1,"type":1,"startDate":null,"endDate":null,"codeOrname":null,"algoId":57})");
  EXPECT_FALSE(orderQueries[1].loading);

  // Without the login no query goes out, so the count stays at two.
  stockLogin = false;
  orders->getOrderList();
  EXPECT_EQ(orderQueries.size(), 2);
}

TEST_F(TradeOrderListLogicTest, StatusTabsSplitTheOrders) {
  orders->getOrderList();
  QList<EntrustInfo> data;
  // Each order number equals its status, so the expected lists read as status values. Status 5
  // appears under kAll and under no other tab.
  for (int s = 1; s <= 9; ++s) data << orderOf(s, QString::number(s));
  deliver(data);
  struct Case {
    int tab;
    QList<qint64> expected;
  };
  const Case cases[] = {
      {TradeOrderListState::kAll, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {TradeOrderListState::kPending, {1, 2, 3, 4, 6}},
      {TradeOrderListState::kFilled, {7}},
      {TradeOrderListState::kCancelled, {8, 9}},
  };
  for (const Case& c : cases) {
    orders->changeOrderListType(c.tab);
    EXPECT_EQ(shownOrderNos(), c.expected) << c.tab;
  }
}

TEST_F(TradeOrderListLogicTest, PriceTapsCycleAndAReloadKeepsTheReplyOrderWithTheMark) {
  orders->getOrderList();
  // Price order and time order differ, so the steps can be told apart: prices 5, 3, 9 give 2, 1, 3
  // ascending, while times 09:31, 09:35, 09:33 give 2, 3, 1 newest first.
  deliver({orderOf(1, "2", "A", 5, 100, "2026-12-15 09:31:00"), orderOf(2, "2", "B", 3, 100, "2026-12-15 09:35:00"),
           orderOf(3, "2", "C", 9, 100, "2026-12-15 09:33:00")});
  orders->sortOrderPrice();
  EXPECT_EQ(shownOrderNos(), (QList<qint64>{2, 1, 3}));
  orders->sortOrderPrice();
  EXPECT_EQ(shownOrderNos(), (QList<qint64>{3, 1, 2}));
  orders->sortOrderPrice();
  EXPECT_EQ(orders->state()->sortType, TradeOrderListLogic::kByDate);
  EXPECT_EQ(shownOrderNos(), (QList<qint64>{2, 3, 1}));  // order time, newest first

  orders->sortOrderPrice();
  orders->getOrderList();
  // The mark stands on ascending price, yet the reply comes with 9 before 5 and stays that way;
  // sorting it again would give 1, 3.
  deliver({orderOf(3, "2", "C", 9), orderOf(1, "2", "A", 5)});
  EXPECT_EQ(shownOrderNos(), (QList<qint64>{3, 1}));
  EXPECT_EQ(orders->state()->sortType, TradeOrderListLogic::kPriceUp);
  // Sorting reorders the whole reply, so a tab change keeps the order.
  orders->sortCode();
  // By code, A is order 1 and C is order 3. Both have status 2, so the pending tab keeps both and
  // their order shows.
  orders->changeOrderListType(TradeOrderListState::kPending);
  EXPECT_EQ(shownOrderNos(), (QList<qint64>{1, 3}));
}

TEST_F(TradeOrderListLogicTest, CheckBoxesTickTheTitleAndATabChangeClearsThem) {
  orders->getOrderList();
  deliver({orderOf(1, "2"), orderOf(2, "7"), orderOf(3, "2")});
  QSignalSpy rows(orders, &TradeOrderListLogic::rowChanged);
  // The argument is a row index in the shown list, not an order number.
  orders->onOrderChoose(0);
  orders->onOrderChoose(2);
  EXPECT_FALSE(orders->state()->isAll);
  orders->onOrderChoose(1);
  EXPECT_TRUE(orders->state()->isAll);
  // One rowChanged per tap, so a view can repaint a single row.
  EXPECT_EQ(rows.count(), 3);
  orders->onOrderChoose(0);
  EXPECT_FALSE(orders->state()->isAll);
  QList<qint64> checked;
  for (const EntrustRef& e : orders->state()->chooseMap.values()) checked << e->orderNo;
  // Rows 0, 2 and 1 were ticked in that order and row 0 was then cleared, which leaves order 3
  // before order 2. Row order would give 2, 3.
  EXPECT_EQ(checked, (QList<qint64>{3, 2}));  // check order

  // Two of three rows are ticked here, so the title box has to tick the rest, not clear them.
  orders->onChooseAll();
  EXPECT_TRUE(orders->state()->isAll);
  EXPECT_EQ(orders->state()->chooseMap.size(), 3);
  orders->changeOrderListType(TradeOrderListState::kPending);
  EXPECT_FALSE(orders->state()->isAll);
  EXPECT_TRUE(orders->state()->chooseMap.isEmpty());
  // The flag is checked on the full list, as a row hidden by the new tab must lose its tick too.
  for (const EntrustRef& e : orders->state()->orderList) EXPECT_FALSE(e->checked) << e->orderNo;
}

TEST_F(TradeOrderListLogicTest, ARowWhoseCancelIsPendingIgnoresTaps) {
  orders->getOrderList();
  // Status 999 is the one that blocks ticking; the tap must change neither the row's flag nor
  // chooseMap.
  EntrustInfo pending = orderOf(1, "999");
  deliver({pending});
  orders->onOrderChoose(0);
  EXPECT_FALSE(orders->state()->showList[0]->checked);
  EXPECT_TRUE(orders->state()->chooseMap.isEmpty());
}

TEST_F(TradeOrderListLogicTest, EmptyReplyToastsAndAFailureKeepsTheRows) {
  orders->getOrderList();
  deliver({orderOf(1, "2")});
  orders->getOrderList();
  BaseResponse failure;
  failure.msg = QStringLiteral("未知错误");
  // A failure toasts its message and leaves the old rows, whereas an empty success further down is
  // a real answer and empties the list.
  orderQueries.last().failure(failure);
  EXPECT_EQ(shownOrderNos(), QList<qint64>{1});
  EXPECT_EQ(toast.texts.last(), QStringLiteral("未知错误"));
  orders->getOrderList();
  deliver({});
  EXPECT_EQ(toast.texts.last(), QStringLiteral("暂无数据"));
  EXPECT_TRUE(orders->state()->showList.isEmpty());
}

TEST_F(TradeOrderListLogicTest, AJumpLoadsTheAlgorithmicOrderThenTheTabByHandLoadsAll) {
  // With no stored id, starting still sends one query, without the indicator.
  storedAlgoId = 0;
  orders->onInit();
  ASSERT_EQ(orderQueries.size(), 1);
  EXPECT_FALSE(orderQueries[0].loading);

  // Announcements and pushes are waited for rather than checked at once, since their effect may
  // need the event loop to run.
  auto waitForQueries = [&](qsizetype queries) {
    EXPECT_TRUE(waitUntil([&] { return orderQueries.size() == queries; }));
  };
  auto showAndWait = [&](int page, qint64 algorithmId, qsizetype queries) {
    TradeChanges::announceListPage(page, algorithmId);
    waitForQueries(queries);
  };
  auto pushAndWait = [&](qsizetype queries) {
    SocketPushes::announce(SocketPushes::Push::kOrderRefresh);
    waitForQueries(queries);
  };
  showAndWait(1, 57, 2);
  EXPECT_TRUE(orderQueries[1].body.toJson().contains(R"("algoId":57)"));
  EXPECT_TRUE(orderQueries[1].loading);
  EXPECT_EQ(orders->state()->algoId, 57);

  pushAndWait(3);  // a push: all, no indicator, filter kept
  EXPECT_TRUE(orderQueries[2].body.toJson().contains(R"("algoId":null)"));
  EXPECT_FALSE(orderQueries[2].loading);
  // The push loaded everything, but algoId still holds 57. That is why the next step, the tab
  // opened with id 0, has something to load and resets it to 0.
  EXPECT_EQ(orders->state()->algoId, 57);

  showAndWait(1, 0, 4);  // the tab by hand: all again
  EXPECT_TRUE(orderQueries[3].body.toJson().contains(R"("algoId":null)"));
  EXPECT_TRUE(orderQueries[3].loading);
  EXPECT_EQ(orders->state()->algoId, 0);

  // Again by hand, and another page: nothing more to load. A push is the sentinel.
  TradeChanges::announceListPage(1, 0);
  TradeChanges::announceListPage(0, 57);
  // Four queries came before, so the push accounts for the fifth.
  pushAndWait(5);
}

TEST_F(TradeOrderListLogicTest, StartLoadsTheStoredAlgorithmicOrderWithoutTheIndicator) {
  // The id has to be in place before onInit(), because the one query sent at the start already
  // carries it.
  storedAlgoId = 57;
  orders->onInit();
  ASSERT_EQ(orderQueries.size(), 1);
  EXPECT_TRUE(orderQueries[0].body.toJson().contains(R"("algoId":57)"));
  EXPECT_FALSE(orderQueries[0].loading);
}
