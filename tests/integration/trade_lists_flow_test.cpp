#include "main_window_fixture.h"

#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/list_table/list_top_bar.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_model.h"
#include "pages/trade/pc/trade_stock/trade_order_list/trade_order_list_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "trade/trade_server.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/tip_dialog.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTest>

// The positions and open-orders lists of the real main window after a real
// sign-in: positions, rules and orders over REST from the local broker,
// closes and cancels over the trade socket, driven by taps.
class TradeListsFlowTest : public MainWindowFixture {
 protected:
  void TearDown() override {
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
    MainWindowFixture::TearDown();
  }

  // Page 3 shown; its list tabs are built then.
  TradePage* openTradePage() {
    page->pages()->setCurrentIndex(MainState::kTrade);
    auto* trade = qobject_cast<TradePage*>(page->pages()->widget(MainState::kTrade));
    EXPECT_TRUE(trade && waitUntil([&] { return trade->listPages() != nullptr; }));
    return trade;
  }
  TradePositionPage* positions(TradePage* trade) {
    return qobject_cast<TradePositionPage*>(trade->listPages()->widget(0));
  }
  TradeOrderListPage* orders(TradePage* trade) {
    trade->changeListType(1);
    return qobject_cast<TradeOrderListPage*>(trade->listPages()->widget(1));
  }

  static void tap(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  }
  // Two quick clicks; the second reaches the button only while it is still there.
  static void doubleClick(QAbstractButton* button) {
    QPointer<QAbstractButton> alive(button);
    const QPoint centre = button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, centre);
    if (alive) QTest::mouseDClick(alive, Qt::LeftButton, {}, centre);
  }
  static void tapRow(ListTableView* table, int row) {
    table->scrollTo(table->model()->index(row, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
  }
  template <class D>
  D* shownDialog() {
    D* found = nullptr;
    waitUntil([&] {
      const QList<Dialog*> open = Dialog::openDialogs();
      found = open.isEmpty() ? nullptr : dynamic_cast<D*>(open.last());
      return found != nullptr;
    });
    return found;
  }
  bool toasted(const QString& text) {
    return waitUntil([&] { return toast.texts.contains(text); }, 20000);
  }
};

TEST_F(TradeListsFlowTest, CloseSendsOneTypeNineOrderForTheChosenPosition) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePositionPage* list = positions(openTradePage());
  ASSERT_NE(list, nullptr);
  ListTableView* table = list->table();
  ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() == st().positionMap.size(); }));
  // The first position with something to close and a price.
  int row = -1;
  for (int r = 0; r < table->model()->rowCount() && row < 0; ++r) {
    const StockPositionInfo* p = list->logic()->positionAt(r);
    if (p && p->availableCount != 0 && p->currentPrice > 0) row = r;
  }
  ASSERT_GE(row, 0);
  const StockPositionInfo held = *list->logic()->positionAt(row);
  tapRow(table, row);
  ASSERT_TRUE(list->logic()->state()->selectedPosition.has_value());

  tap(list->closeButton());
  auto* question = shownDialog<TradeDialog>();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(question->message()->text(), QStringLiteral("您确认将所选持仓合约平仓吗?"));
  // A double click on "确定" sends one order.
  doubleClick(question->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return tradeServer().orders.size() == 1; }, 20000)) << toast.texts.join(u'|').toStdString();
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(tradeServer().orders.size(), 1);
  const OrderReq& sent = tradeServer().orders.first();
  EXPECT_EQ(sent.stockid(), held.stockId);
  EXPECT_EQ(sent.ordertype(), 9);
  EXPECT_EQ(sent.orderdirection(), held.openType == 1 ? 2 : 1);
  EXPECT_GT(sent.orderqty(), 0);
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
  QList<int> working;
  for (int r = 0; r < logic->state()->showList.size(); ++r)
    if (TradeOrderListLogic::isCancelable(*logic->state()->showList[r])) working << r;
  ASSERT_GE(working.size(), 2);
  const QString first = logic->state()->showList[working[0]]->contractName;
  const QString second = logic->state()->showList[working[1]]->contractName;
  tapRow(list->table(), working[0]);
  tapRow(list->table(), working[1]);
  ASSERT_EQ(logic->state()->chooseMap.size(), 2);

  tradeServer().setOrderReply(9, QStringLiteral("该委托不可撤单"));
  tap(list->cancelButton());
  auto* question = shownDialog<TradeDialog>();
  ASSERT_NE(question, nullptr);
  doubleClick(question->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return tradeServer().cancels.size() == 2; }, 20000));
  EXPECT_EQ(logic->state()->showList[working[0]]->statusStr, QStringLiteral("撤单中"));
  auto* summary = shownDialog<TipDialog>();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->message()->textFormat(), Qt::PlainText);
  const QString text = summary->message()->text();
  EXPECT_TRUE(text.contains(first + QStringLiteral(":该委托不可撤单"))) << text.toStdString();
  EXPECT_TRUE(text.contains(second + QStringLiteral(":该委托不可撤单"))) << text.toStdString();
  EXPECT_EQ(tradeServer().cancels.size(), 2);  // each once, despite the double click
  const CancelReq& cancel = tradeServer().cancels.first();
  EXPECT_EQ(cancel.orderid(), logic->state()->showList[working[0]]->orderNo);
  EXPECT_EQ(cancel.userid(), DemoAccount::kUserId);
  EXPECT_EQ(cancel.unitid(), DemoAccount::kUserId);
  EXPECT_EQ(cancel.operatorno(), DemoAccount::kUserId);
  EXPECT_EQ(cancel.canceltype(), 2);
  EXPECT_EQ(cancel.trademode(), 1);
  EXPECT_TRUE(waitUntil([&] { return !loading.showing; }));
}
