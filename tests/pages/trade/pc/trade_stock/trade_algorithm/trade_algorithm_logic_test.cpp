/*
 * Exercises the controller of the algorithmic-order list: loading with a filter, choosing links
 * for a row, moving the selection by keys, and stopping an order. The fixture holds every request
 * open, so the tests can look at the state between a request and its answer. A test first calls
 * start() and answers the initial load, since rows exist only after that. Announcements to and
 * from other pages travel through the event loop, so those tests wait or drain events before they
 * compare.
 */
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_fixture.h"
#include "utils/eventbus/trade_changes.h"

#include <QSignalSpy>

using TradeAlgorithmLogicTest = TradeAlgorithmFixture;
using Link = TradeAlgorithmLogic::Link;

TEST_F(TradeAlgorithmLogicTest, EachLoadSendsItsFilterAndReloadsKeepTheCurrentOne) {
  start();
  answer(orders(2));
  // Filter 0 sends no algoType at all, unlike the very first load, which sends the key with null.
  logic->changeOrderListType(0);
  logic->changeOrderListType(1);
  logic->changeOrderListType(2);
  logic->changeOrderListType(3);
  logic->refreshList();
  TradeChanges::announce(TradeChanges::Signal::kRefreshAlgorithmPage);
  // Four filter changes, one refresh and one announcement make six. The announcement arrives
  // later, so the count has to be waited for, and the last two requests must repeat filter 3.
  ASSERT_TRUE(waitUntil([&] { return queries.size() == 6; }));
  QStringList bodies;
  for (const Call& q : queries) bodies << QString::fromUtf8(q.params.toJson());
  EXPECT_EQ(bodies, (QStringList{R"({})", R"({"algoType":1})", R"({"algoType":2})", R"({"algoType":3})",
                                 R"({"algoType":3})", R"({"algoType":3})"}));
  // These open queries belong to the controller that is about to go; dropping them leaves the new
  // controller's first load at index 0.
  queries.clear();
  // The first load, before any filter was chosen, sends the key with null.
  ControllerRegistry::clear();
  start();
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries[0].params.toJson(), R"({"algoType":null})");
}

TEST_F(TradeAlgorithmLogicTest, LinksFollowTheStatusAndTheAccountKind) {
  // Status 1 can be stopped but has no orders link yet; status 2 offers all four links. Other
  // values, an empty status and a missing one get detail and orders. Organ -1 removes the stop
  // links and nothing else. Spreading depends on the status alone, so status 2 spreads even with
  // two links left.
  const struct {
    std::optional<QString> status;
    int organ;
    QList<Link> links;
    bool spread;
  } cases[] = {
      {QStringLiteral("1"), 0, {Link::Detail, Link::Stop}, false},
      {QStringLiteral("2"), 0, {Link::Detail, Link::Orders, Link::Stop, Link::StopAndCancel}, true},
      {QStringLiteral("3"), 0, {Link::Detail, Link::Orders}, false},
      {QStringLiteral(""), 0, {Link::Detail, Link::Orders}, false},
      {std::nullopt, 0, {Link::Detail, Link::Orders}, false},
      {QStringLiteral("1"), -1, {Link::Detail}, false},
      {QStringLiteral("2"), -1, {Link::Detail, Link::Orders}, true},
      {QStringLiteral(""), -1, {Link::Detail, Link::Orders}, false},
      {std::nullopt, -1, {Link::Detail, Link::Orders}, false},
  };
  for (const auto& c : cases) {
    const auto record = TradeAlgorithmDetail::fromJson(order(1, c.status));
    ASSERT_TRUE(record);
    const QString what =
        c.status.value_or(QStringLiteral("missing")) + QStringLiteral(" organ ") + QString::number(c.organ);
    EXPECT_EQ(TradeAlgorithmLogic::linksOf(*record, c.organ == -1), c.links) << what.toStdString();
    EXPECT_EQ(TradeAlgorithmLogic::spreadsLinks(*record), c.spread) << what.toStdString();
  }
}

TEST_F(TradeAlgorithmLogicTest, ArrowKeysWrapAndScrollToTheRow) {
  start();
  answer(orders(4));
  QSignalSpy scrolls(logic, &TradeAlgorithmLogic::scrollRequested);
  const struct {
    const char* what;
    std::optional<int> from;  // nothing: no selection yet
    bool down;
    int to;
  } cases[] = {
      {"Down with nothing selected", std::nullopt, true, 0},
      {"Up with nothing selected", std::nullopt, false, 0},
      {"Down", 1, true, 2},
      {"Down on the last", 3, true, 0},
      {"Up", 2, false, 1},
      {"Up on the first", 0, false, 3},
  };
  for (const auto& c : cases) {
    // Both parts of the selection are reset, since the previous case leaves a row selected.
    logic->state()->selectedOrder.reset();
    logic->state()->selectedRow = -1;
    if (c.from) logic->onPositionClick(*c.from);
    // Cleared after the click so that just the scrolling caused by the key is counted.
    scrolls.clear();
    c.down ? logic->keyBoardDown() : logic->keyBoardUp();
    // With four rows, Down on row 3 wraps to 0 and Up on row 0 wraps to 3. Without a selection
    // both keys choose row 0.
    EXPECT_EQ(highlighted(), QList<int>{c.to}) << c.what;
    ASSERT_EQ(scrolls.size(), 1) << c.what;
    EXPECT_EQ(scrolls[0][0].toInt(), c.to) << c.what;
    // Moving by key hands over the row's inner code, just as choosing a security elsewhere would
    // need it.
    EXPECT_EQ(handed.last(), logic->state()->algoList[c.to].innerCode) << c.what;
  }
}

TEST_F(TradeAlgorithmLogicTest, AnOrderGoneFromTheReloadedRowsHighlightsNothingAndTheKeysStartAtTheTop) {
  start();
  answer(orders(4));
  // Row 3 is order 4, which the next load of three orders no longer contains.
  logic->onPositionClick(3);
  logic->refreshList();
  answer(orders(3));
  EXPECT_TRUE(highlighted().isEmpty());
  ASSERT_TRUE(logic->state()->selectedOrder) << "the selection stays remembered";
  // Up starts at the top here instead of wrapping to the last row, because the remembered order
  // has no row.
  logic->keyBoardUp();
  EXPECT_EQ(highlighted(), QList<int>{0});

  // Without an id an order cannot be found again.
  QJsonObject withoutId = order(2);
  // The reloaded rows are identical, yet the selection is lost: rows are matched by id, not by
  // position or content.
  withoutId.remove(QStringLiteral("id"));
  logic->refreshList();
  answer({order(1), withoutId});
  logic->onPositionClick(1);
  logic->refreshList();
  answer({order(1), withoutId});
  EXPECT_TRUE(highlighted().isEmpty());
  logic->keyBoardDown();
  EXPECT_EQ(highlighted(), QList<int>{0});

  logic->refreshList();
  answer({});
  // Both keys must cope with zero rows, where wrapping has no row to land on.
  logic->keyBoardDown();
  logic->keyBoardUp();
  EXPECT_TRUE(highlighted().isEmpty()) << "an empty list does nothing";
}

TEST_F(TradeAlgorithmLogicTest, OrdersLinkJumpsWithTheUidAndNothingWithoutOne) {
  QList<qint64> jumps;
  QObject owner;
  // The owner object ties the subscription to this test's scope.
  TradeChanges::onSkipToOrderPage(&owner, [&](qint64 algorithmId) { jumps << algorithmId; });
  start();
  // Status 3 offers the orders link, so it is the missing uid alone that prevents the jump.
  QJsonObject withoutUid = order(2, QStringLiteral("3"));
  withoutUid.remove(QStringLiteral("uid"));
  answer({order(1, QStringLiteral("3")), withoutUid});
  logic->onLink(0, Link::Orders);
  logic->onLink(1, Link::Orders);
  drainEvents();
  EXPECT_EQ(jumps, QList<qint64>{600001});
  // The detail link still works for the row without a uid.
  logic->onLink(1, Link::Detail);
  ASSERT_EQ(details.size(), 1);
  EXPECT_EQ(details[0].id, 2);
}

TEST_F(TradeAlgorithmLogicTest, AStopIsSentAfterTheConfirmAndReloadsOnlyOnSuccess) {
  start();
  QJsonObject withoutId = order(2);
  withoutId.remove(QStringLiteral("id"));
  answer({order(1), withoutId});
  // Choosing a filter makes the later reload recognisable: it must send algoType 1 and not the
  // null of the first load.
  logic->changeOrderListType(1);
  answer({order(1), withoutId});

  logic->onLink(0, Link::Stop);
  ASSERT_EQ(questions.size(), 1);
  EXPECT_EQ(questions[0].kind, TradeAlgorithmServices::Stop::Stop);
  EXPECT_TRUE(stops.isEmpty()) << "nothing is sent before the confirm";
  questions[0].onConfirm();
  ASSERT_EQ(stops.size(), 1);
  // The plain stop is sent as stopType 1; stop and cancel, further down, as 2.
  EXPECT_EQ(stops[0].params.toJson(), R"({"stopType":1,"id":1})");
  EXPECT_TRUE(queries.isEmpty()) << "no reload before the answer";
  // Success triggers exactly one reload.
  stops.takeFirst().answer({});
  ASSERT_EQ(queries.size(), 1);
  EXPECT_EQ(queries[0].params.toJson(), R"({"algoType":1})");
  answer({order(1, QStringLiteral("4")), withoutId});

  logic->onLink(1, Link::StopAndCancel);
  // The first question stays in the list after its confirm, so the second one is at index 1.
  ASSERT_EQ(questions.size(), 2);
  EXPECT_EQ(questions[1].kind, TradeAlgorithmServices::Stop::StopAndCancel);
  questions[1].onConfirm();
  ASSERT_EQ(stops.size(), 1);
  // An order without an id still sends the key, with null, and leaves the refusal to the server.
  EXPECT_EQ(stops[0].params.toJson(), R"({"stopType":2,"id":null})");
  stops.takeFirst().fail(BaseResponse(QStringLiteral("1"), QStringLiteral("算法单不存在")));
  // A failed stop shows the server's message and leaves the rows alone, without a reload.
  EXPECT_TRUE(queries.isEmpty());
  EXPECT_EQ(toast.texts, QStringList{"算法单不存在"});
  EXPECT_EQ(logic->state()->algoList.size(), 2);
}

TEST_F(TradeAlgorithmLogicTest, AFailedOrUnreadableLoadToastsAndKeepsTheRows) {
  start();
  answer(orders(3));
  logic->refreshList();
  queries.takeFirst().fail(BaseResponse(QStringLiteral("500"), QStringLiteral("服务繁忙")));
  logic->refreshList();
  // The id is a string here, which makes the whole record unreadable; the next reply lacks its
  // data. Both end as a general failure with the text 未知错误, while the first failure shows the
  // server's own message.
  queries.takeFirst().answer(jsonObject(R"({"code":"0","msg":"ok","data":[{"id":"3"}]})"));
  logic->refreshList();
  queries.takeFirst().answer(jsonObject(R"({"code":"0","msg":"ok"})"));
  // The three rows of the first load survive all three failures.
  EXPECT_EQ(logic->state()->algoList.size(), 3);
  EXPECT_EQ(toast.texts, (QStringList{"服务繁忙", "未知错误", "未知错误"}));
}
