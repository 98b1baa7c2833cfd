/*
 * Two tests sign in through the real main window and drive its trade lists by taps: one closes a
 * position, the other cancels two orders. Each waits for its list to fill, picks rows by the data
 * in the list's logic object, taps them and answers the question dialog with a double click. The
 * messages the trade server recorded are then compared with the chosen rows.
 */
#include "trade_lists_fixture.h"

TEST_F(TradeListsFlowTest, CloseSendsOneTypeNineOrderForTheChosenPosition) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePositionPage* list = positions(openTradePage());
  ASSERT_NE(list, nullptr);
  ListTableView* table = list->table();
  ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == st().positionMap.size(); }));
  // The first position with something to close and a price.
  int row = -1;
  // The condition on `row` ends the search at the first match; -1 left over means no position
  // qualified.
  for (int r = 0; r < table->model()->rowCount() && row < 0; ++r) {
    const StockPositionInfo* p = list->logic()->positionAt(r);
    if (p && p->availableCount != 0 && p->currentPrice > 0) row = r;
  }
  ASSERT_GE(row, 0);
  // A copy, so the sent order is compared with the position as it was before the close.
  const StockPositionInfo held = *list->logic()->positionAt(row);
  tapRow(table, row);
  ASSERT_TRUE(list->logic()->state()->selectedPosition.has_value());

  tap(list->closeButton());
  auto* question = shownDialog<TradeDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message()->text(), QStringLiteral("您确认将所选持仓合约平仓吗?"));
  // A double click on "确定" sends one order.
  doubleClick(question->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !tradeServer().orders.isEmpty(); }, 20000))
      << toast.texts.join(u'|').toStdString();
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  // Counted only after the success toast: the wait above ends at the first order, where a second
  // one could still be on its way.
  EXPECT_EQ(tradeServer().orders.size(), 1);
  const OrderReq& sent = tradeServer().orders.first();
  EXPECT_EQ(sent.stockid(), held.stockId);
  EXPECT_EQ(sent.ordertype(), 9);
  EXPECT_EQ(sent.orderdirection(), held.openType == 1 ? 2 : 1);
  EXPECT_GT(sent.orderqty(), 0);
  // The available count may be negative, hence the absolute value: -300 allows 1 to 300.
  EXPECT_LE(sent.orderqty(), std::llabs(held.availableCount));
  EXPECT_GT(sent.orderprice(), 0);
  EXPECT_LT(sent.orderprice(), held.currentPrice);
  EXPECT_EQ(sent.userid(), DemoAccount::kUserId);
  EXPECT_EQ(sent.operatorno(), DemoAccount::kUserId);
  EXPECT_EQ(sent.pricetype(), 2);
  EXPECT_EQ(sent.trademode(), 1);
  EXPECT_EQ(sent.unitid(), *MainLogic::getPCUnitId(held.currency));
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
  EXPECT_TRUE(waitUntil([&] { return !loading.showing; }));  // the watchlist addition has its own indicator
}

TEST_F(TradeListsFlowTest, CancelOfTwoOrdersEndsInOneSummary) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradeOrderListPage* list = orders(openTradePage());
  ASSERT_NE(list, nullptr);
  TradeOrderListLogic* logic = list->logic();
  ASSERT_TRUE(waitUntil([&] { return list->model()->rowCount() > 0; }, 20000)) << toast.texts.join(u'|').toStdString();
  // Holds indices into `showList` that also serve as table rows, so both must keep the same order.
  QList<int> working;
  for (int r = 0; r < logic->state()->showList.size(); ++r)
    if (TradeOrderListLogic::isCancelable(*logic->state()->showList[r])) working << r;
  ASSERT_GE(working.size(), 2);
  const QString first = logic->state()->showList[working[0]]->contractName;
  const QString second = logic->state()->showList[working[1]]->contractName;
  tapRow(list->table(), working[0]);
  tapRow(list->table(), working[1]);
  ASSERT_EQ(logic->state()->chooseMap.size(), 2);

  // Set before the tap, so that both cancels meet this refusal.
  tradeServer().setOrderReply(9, QStringLiteral("该委托不可撤单"));
  tap(list->cancelButton());
  auto* question = shownDialog<TradeDialog>();
  ASSERT_NE(question, nullptr);
  doubleClick(question->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return tradeServer().cancels.size() >= 2; }, 20000));
  EXPECT_EQ(logic->state()->showList[working[0]]->statusStr, QStringLiteral("撤单中"));
  auto* summary = shownDialog<TipDialog>();
  ASSERT_NE(summary, nullptr);
  // As plain text, the broker's message is shown literally and not read as markup.
  EXPECT_EQ(summary->message()->textFormat(), Qt::PlainText);
  const QString text = summary->message()->text();
  EXPECT_TRUE(text.contains(first + QStringLiteral(":该委托不可撤单"))) << text.toStdString();
  EXPECT_TRUE(text.contains(second + QStringLiteral(":该委托不可撤单"))) << text.toStdString();
  EXPECT_EQ(tradeServer().cancels.size(), 2);  // each once, despite the double click
  // `working[0]` was tapped first and is the upper row; its cancel is expected to go out first.
  const CancelReq& cancel = tradeServer().cancels.first();
  EXPECT_EQ(cancel.orderid(), logic->state()->showList[working[0]]->orderNo);
  EXPECT_EQ(cancel.userid(), DemoAccount::kUserId);
  EXPECT_EQ(cancel.unitid(), DemoAccount::kUserId);
  EXPECT_EQ(cancel.operatorno(), DemoAccount::kUserId);
  EXPECT_EQ(cancel.canceltype(), 2);
  EXPECT_EQ(cancel.trademode(), 1);
  EXPECT_TRUE(waitUntil([&] { return !loading.showing; }));
}
