/*
 * Closes positions and cancels orders from the trade lists and checks the outcome on both sides,
 * in the broker's book and in the client's list. The cancel tests share a fixture that picks two
 * orders, sends both cancels through the question dialog and leaves each test to set the server's
 * behaviour beforehand. That order matters: a refusal, a held reply or a dropped one must be in
 * place before the cancels go out. The book changes first, and the list follows only after a push,
 * so the list is polled while the book is read directly.
 */
#include "trade_lists_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_book.h"
#include "universe/security_master.h"
#include "utils/socket/trade_reply.h"

// The lists against the broker's order engine: a close fills and the list
// follows the position push; cancels are taken by the book, refused or left
// unanswered by the broker's scripts, and the order push reloads the list.
namespace {

// Two cancellable rows of different securities, in row order.
QList<int> twoCancellableOfDifferentStocks(const TradeOrderListState& state) {
  // The first cancellable row is taken, then the next one whose contract name differs. With rows
  // A, A, B, all cancellable, the result is 0 and 2. The names must differ because the summary
  // tells its lines apart by them. Fewer than two rows come back if no such pair exists.
  QList<int> rows;
  for (int r = 0; r < state.showList.size() && rows.size() < 2; ++r) {
    const EntrustInfo& order = *state.showList[r];
    if (TradeOrderListLogic::isCancelable(order) &&
        (rows.isEmpty() || state.showList[rows[0]]->contractName != order.contractName))
      rows << r;
  }
  return rows;
}

// Searches the complete order list, not the shown rows. An order no longer in it gives an empty
// optional, which compares unequal to any status text, so a vanished order cannot pass as
// cancelled.
std::optional<QString> statusTextOf(const TradeOrderListState& state, qint64 orderNo) {
  for (const EntrustRef& order : state.orderList)
    if (order->orderNo == orderNo) return order->statusStr;
  return std::nullopt;
}

}  // namespace

// The open-orders list signed in, with two cancellable orders of different
// securities picked.
class TradeCancelFlowTest : public TradeListsFlowTest {
 protected:
  // Fills the members below, which the tests use afterwards. Its assertions leave only this
  // function, so a test has to check HasFatalFailure before it goes on.
  void openWithTwoCancellable() {
    openSignedIn();
    ASSERT_FALSE(HasFatalFailure());
    list = orders(openTradePage());
    ASSERT_NE(list, nullptr);
    logic = list->logic();
    ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() > 0; }, kRoundTripBoundMs));
    rows = twoCancellableOfDifferentStocks(*logic->state());
    ASSERT_EQ(rows.size(), 2);
    // Copied by value, since a push loads the list again and the same row may then hold another
    // order.
    first = *logic->state()->showList[rows[0]];
    second = *logic->state()->showList[rows[1]];
  }
  // Both checked, "撤单" and "确定".
  void cancelBoth() {
    // The row numbers are those of the list as it was when picked, so this has to run before a
    // push changes the list.
    for (int row : rows) tapRow(list->table(), row);
    tap(list->cancelButton());
    auto* question = shownDialog<TradeDialog>();
    ASSERT_NE(question, nullptr);
    tap(question->confirmButton());
  }

  // Null or empty until openWithTwoCancellable has run. The two orders match the two rows by
  // position: first is the order of rows[0], second that of rows[1].
  TradeOrderListPage* list = nullptr;
  TradeOrderListLogic* logic = nullptr;
  QList<int> rows;
  EntrustInfo first, second;
};

// Follows one close from the tapped row to the reduced holding. The closed quantity is read from
// the order the server received, so the test does not assume how much the form proposes.
TEST_F(TradeListsFlowTest, ACloseFillsAndTheListShowsTheReducedPosition) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePositionPage* list = positions(openTradePage());
  ASSERT_NE(list, nullptr);
  const QString code = QStringLiteral("00700_XHKG");
  ASSERT_TRUE(waitUntil([&] { return list->logic()->rowOf(code) >= 0; }));
  const qint64 before = list->logic()->positionAt(list->logic()->rowOf(code))->holdCount;
  tapRow(list->table(), list->logic()->rowOf(code));
  tap(list->closeButton());
  auto* question = shownDialog<TradeDialog>();
  ASSERT_NE(question, nullptr);
  tap(question->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  ASSERT_EQ(tradeServer().orders.size(), 1);
  const qint64 closed = tradeServer().orders.first().orderqty();
  ASSERT_GT(closed, 0);

  // The book filled it at once; the position push reloads the list.
  const BookPosition* held =
      TradeBook::of(broker()).position(DemoAccount::kUserId, tradeServer().orders.first().stockid());
  ASSERT_NE(held, nullptr);
  // If 2,000 were held and 500 closed, the book and later the list would both have to say 1,500.
  EXPECT_EQ(held->count, before - closed);
  EXPECT_TRUE(waitUntil(
      [&] {
        // The row is looked up on each poll, because a reload can move it. A result below zero
        // means the security is not listed at that moment, and the short circuit keeps it from
        // being used as a row.
        const int row = list->logic()->rowOf(code);
        return row >= 0 && list->logic()->positionAt(row)->holdCount == before - closed;
      },
      kRoundTripBoundMs))
      << "the list still shows " << before;
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// One cancel goes through and one is refused in the same run, so the summary must name just the
// refused order while the other changes its status.
TEST_F(TradeCancelFlowTest, OneOfTwoCancelsRefusedTheOtherReadsCancelledAfterThePush) {
  openWithTwoCancellable();
  ASSERT_FALSE(HasFatalFailure());
  const EntrustInfo& taken = first;
  const EntrustInfo& refused = second;
  // The refusal is tied to the order number, so it hits this order whichever cancel arrives first.
  tradeServer().refuseOrderNo(refused.orderNo, 31, QStringLiteral("交易所拒绝撤单"));
  cancelBoth();
  ASSERT_FALSE(HasFatalFailure());
  auto* summary = shownDialog<TipDialog>();
  ASSERT_NE(summary, nullptr);
  // Compared as a whole apart from surrounding blanks, so an additional line for the accepted
  // order would fail here.
  EXPECT_EQ(summary->message()->text().trimmed(), refused.contractName + QStringLiteral(":交易所拒绝撤单"));
  // Status 8 is the book's cancelled state, the one the list shows as 已撤 after the push.
  EXPECT_EQ(TradeBook::of(broker()).order(DemoAccount::kUserId, taken.orderNo)->status, QStringLiteral("8"));
  EXPECT_TRUE(waitUntil([&] { return statusTextOf(*logic->state(), taken.orderNo) == QStringLiteral("已撤"); },
                        kRoundTripBoundMs))
      << statusTextOf(*logic->state(), taken.orderNo).value_or("<gone>").toStdString();
  EXPECT_NE(statusTextOf(*logic->state(), refused.orderNo), QStringLiteral("已撤"));
}

// Both refused, the replies coming back in the other order: each line names
// its own security.
TEST_F(TradeCancelFlowTest, ReversedRefusalsNameTheirOwnSecurities) {
  openWithTwoCancellable();
  ASSERT_FALSE(HasFatalFailure());
  tradeServer().refuseOrderNo(first.orderNo, 31, QStringLiteral("第一笔不可撤"));
  tradeServer().refuseOrderNo(second.orderNo, 32, QStringLiteral("第二笔不可撤"));
  // Holding starts before the cancels are sent, so neither reply can slip out early.
  tradeServer().holdReplies(true);
  cancelBoth();
  ASSERT_FALSE(HasFatalFailure());
  // Two held replies show that the second cancel was sent without waiting for the answer to the
  // first.
  ASSERT_TRUE(waitUntil([&] { return tradeServer().heldReplies() == 2; }, kRoundTripBoundMs));
  tradeServer().holdReplies(false);
  // The argument turns the order around, so the reply to the later cancel reaches the client
  // first. A client that matched replies by arrival would swap the two reasons.
  EXPECT_EQ(tradeServer().releaseReplies(true), 2);
  auto* summary = shownDialog<TipDialog>();
  ASSERT_NE(summary, nullptr);
  const QStringList lines = summary->message()->text().split(u'\n', Qt::SkipEmptyParts);
  // Compared as sets, so the order of the lines in the summary does not matter. What counts is the
  // pairing of each name with its own reason.
  EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()),
            (QSet<QString>{first.contractName + QStringLiteral(":第一笔不可撤"),
                           second.contractName + QStringLiteral(":第二笔不可撤")}));
}

// A cancel whose reply never comes ends the run after the socket's time-out,
// the summary naming it as a cancel of unknown outcome; the other is cancelled.
TEST_F(TradeCancelFlowTest, AnUnansweredCancelIsNamedInTheSummary) {
  openWithTwoCancellable();
  ASSERT_FALSE(HasFatalFailure());
  const EntrustInfo& answered = first;
  const EntrustInfo& unanswered = second;
  // The number counts cancels from one: with none received so far it is 2, the second of this run.
  // The rows are tapped in order, so that is the cancel of the second order.
  tradeServer().dropReply(TradeServer::Request::Cancel, int(tradeServer().cancels.size()) + 2);
  cancelBoth();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(waitUntil([&] { return tradeServer().cancels.size() == 2; }, kRoundTripBoundMs));
  TipDialog* summary = nullptr;
  // The summary comes only after the socket has given up on the reply, so this polls with the long
  // bound. The dialog is looked up afresh each time and stays null while none is open.
  ASSERT_TRUE(waitUntil(
      [&] {
        const QList<Dialog*> open = Dialog::openDialogs();
        summary = open.isEmpty() ? nullptr : dynamic_cast<TipDialog*>(open.last());
        return summary != nullptr;
      },
      kRoundTripBoundMs));
  const QString text = summary->message()->text();
  EXPECT_TRUE(text.startsWith(unanswered.contractName + QStringLiteral(":撤单结果未知，请查看委托列表")))
      << text.toStdString();
  // The name with its colon is searched for, as this is how a line for the answered order would
  // begin.
  EXPECT_FALSE(text.contains(answered.contractName + u':')) << text.toStdString();
}

// Two accepted cancels must be reported together: one toast for the run and no summary dialog, as
// there is no failure to list.
TEST_F(TradeCancelFlowTest, TwoAcceptedCancelsEndInOneSuccess) {
  openWithTwoCancellable();
  ASSERT_FALSE(HasFatalFailure());
  cancelBoth();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(toasted(QStringLiteral("撤单请求成功"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(toast.texts.count(QStringLiteral("撤单请求成功")), 1);
  EXPECT_EQ(tradeServer().cancels.size(), 2);
  for (const EntrustInfo* order : {&first, &second})
    EXPECT_EQ(TradeBook::of(broker()).order(DemoAccount::kUserId, order->orderNo)->status, QStringLiteral("8"));
  // The empty list is handled first, because last() must not be called on it. The cast of a null
  // pointer gives null, which is the expected result.
  EXPECT_FALSE(dynamic_cast<TipDialog*>(Dialog::openDialogs().isEmpty() ? nullptr : Dialog::openDialogs().last()));
}

// Of the checked orders only those still working are sent; none such: no
// question at all.
TEST_F(TradeCancelFlowTest, OnlyWorkingOrdersAreCancelled) {
  openWithTwoCancellable();
  ASSERT_FALSE(HasFatalFailure());
  const QList<EntrustRef>& shown = logic->state()->showList;
  // Gives the first shown row with this status, or -1 if there is none, which the check below
  // rejects before a row is tapped.
  const auto rowOf = [&](const char* status) {
    for (int r = 0; r < shown.size(); ++r)
      if (shown[r]->status == QLatin1String(status)) return r;
    return -1;
  };
  const int filled = rowOf("7");
  const int cancelled = rowOf("8");
  ASSERT_TRUE(filled >= 0 && cancelled >= 0);
  tapRow(list->table(), filled);
  tapRow(list->table(), cancelled);
  tap(list->cancelButton());
  EXPECT_TRUE(toasted(QStringLiteral("暂无可撤订单")));
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());

  tapRow(list->table(), rows[0]);
  tap(list->cancelButton());
  auto* question = shownDialog<TradeDialog>();
  ASSERT_NE(question, nullptr);
  tap(question->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("撤单请求成功"))) << toast.texts.join(u'|').toStdString();
  ASSERT_EQ(tradeServer().cancels.size(), 1);
  // The order number shows that the one cancel sent belongs to the working order.
  EXPECT_EQ(tradeServer().cancels.first().orderid(), first.orderNo);
}

// A frozen customer's close and cancel stop at the client: the broker sees
// neither frame.
TEST_F(TradeListsFlowTest, AFrozenCustomerSendsNoCloseAndNoCancel) {
  // Placed in the book before the sign-in, so the client finds it when it first loads the open
  // orders. The unit number is the customer's number times 100 plus 1: a customer 12 would have
  // unit 1201.
  BookOrder working;
  working.stockId = SecurityMaster::instance().byInnerCode(QStringLiteral("00700_XHKG"))->id;
  working.unitId = DemoUsers::kFrozenId * 100 + 1;
  working.amount = 500;
  working.price = 1;
  TradeBook::of(broker()).addOrder(DemoUsers::kFrozenId, working);
  openSignedIn(QString::fromLatin1(DemoUsers::kFrozenEmail));
  ASSERT_FALSE(HasFatalFailure());
  const QString notice = QStringLiteral("当前状态不能操作此功能！");
  TradePage* trade = openTradePage();
  TradePositionPage* held = positions(trade);
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(waitUntil([&] { return held->logic()->rowOf(QStringLiteral("00700_XHKG")) >= 0; }, kRoundTripBoundMs));
  tapRow(held->table(), held->logic()->rowOf(QStringLiteral("00700_XHKG")));
  tap(held->closeButton());
  EXPECT_TRUE(toasted(notice)) << toast.texts.join(u'|').toStdString();

  TradeOrderListPage* list = orders(trade);
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() == 1; }, kRoundTripBoundMs));
  tapRow(list->table(), 0);
  // The close has already shown the same notice, so its text alone proves nothing about the
  // cancel. The wait is for the count to rise above this one.
  const int notices = int(toast.texts.count(notice));
  tap(list->cancelButton());
  EXPECT_TRUE(waitUntil([&] { return toast.texts.count(notice) > notices; }));
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
  // Runs what is still pending, so that a frame on its way would be recorded before the lists are
  // checked for being empty.
  drainEvents();
  EXPECT_TRUE(tradeServer().orders.isEmpty());
  EXPECT_TRUE(tradeServer().cancels.isEmpty());
}
