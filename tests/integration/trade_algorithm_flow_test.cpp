/*
 * Runs the trade page's lists by real clicks and checks each step from both ends: the page's model
 * and state on the client, and the requests and book the broker holds. Recorded requests pile up
 * over a test, so a step takes a count before acting and waits for it to grow. The steps of the
 * first test build on one another: the type chosen last stays in force for later reloads, and the
 * orders that the jump lists are those that the stop then cancels.
 */
#include "trade_lists_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/trade_book.h"
#include "api_trade/trade_seed.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/algo_link_delegate.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_dialogs.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_logic.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_model.h"
#include "pages/trade/pc/trade_stock/trade_pool/trade_pool_page.h"
#include "services/protobuf/trade_message.pb.h"
#include "widgets/controls/qd_icon_button.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/controls/ruvo_button_page.h"

// The algorithmic-order list and the lending pool of the real main window
// after a real sign-in, against the local broker's book: the loads by type,
// the jump to an order's stock orders, a stop that cancels them, and the
// pool reloaded by the trade socket's push.
class TradeAlgorithmFlowTest : public TradeListsFlowTest {
 protected:
  // Written without the leading slash; bodiesOf adds it before comparing with the recorded path.
  static const QString kAlgoQuery;
  static const QString kAlgoStop;

  // The bodies the broker received on `path`, without the common parameters.
  QStringList bodiesOf(const QString& path) {
    // These keys are dropped so that a body shows only what the request itself adds. A request
    // that adds nothing comes out as "{}".
    static const QStringList common{"marketNo", "versionNo", "token", "uid", "userid", "language"};
    QStringList out;
    for (const RestCheckOutcome& o : core().outcomes()) {
      if (o.path != u'/' + path) continue;
      OrderedJsonMap own = o.params;
      for (const QString& key : common) own.remove(key);
      out << QString::fromUtf8(own.toJson());
    }
    return out;
  }
  TradeAlgorithmPage* algorithms(TradePage* trade) {
    // The tab is found by its title, so the helper holds no fixed position. A missing title gives
    // -1 and fails the check below.
    const int tab = int(trade->logic()->state()->listTitles.indexOf(QStringLiteral("算法单")));
    EXPECT_GE(tab, 0);
    trade->changeListType(tab);
    return trade->listPages()->findChild<TradeAlgorithmPage*>();
  }
  // Taps link `link` of row `row` where the delegate drew it.
  void tapLink(TradeAlgorithmPage* page, int row, TradeAlgorithmLogic::Link link) {
    // The row is scrolled into view first, because visualRect is in viewport coordinates and is
    // empty for an item that is not visible. The loop then probes the cell's middle line pixel by
    // pixel from the left until the delegate reports the wanted link, and clicks 2 pixels further
    // right, off the link's very edge. The probe passes the table's font, as the width of text
    // decides where a link lies.
    ListTableView* table = page->table();
    const QModelIndex index = page->model()->index(row, TradeAlgorithmModel::kActions);
    table->scrollTo(index);
    const QRect box = table->visualRect(index);
    for (int x = box.left(); x <= box.right(); ++x) {
      const QPoint at(x + 2, box.center().y());
      if (page->linkDelegate()->linkAt(index, box, QPoint(x, at.y()), table->font()) != int(link)) continue;
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
      return;
    }
    ADD_FAILURE() << "no such link in row " << row;
  }
  QStringList bookStatusesOfAlgoOrders() {
    QStringList out;
    for (const BookOrder& o : TradeBook::of(broker()).customer(DemoAccount::kUserId).orders)
      if (o.algoId == TradeSeed::kAlgoWithOrders) out << o.status;
    // Sorted so that expectations don't depend on the order of the book.
    std::sort(out.begin(), out.end());
    return out;
  }
};

const QString TradeAlgorithmFlowTest::kAlgoQuery = QStringLiteral("FinanceAppAPI/algo/algoQuery");
const QString TradeAlgorithmFlowTest::kAlgoStop = QStringLiteral("FinanceAppAPI/algo/algoStop");

TEST_F(TradeAlgorithmFlowTest, TheListLoadsByTypeJumpsToItsOrdersAndStopsAndCancels) {
  // The demo customer turned algorithmic trading on in the settings; the broker keeps it.
  book().user(DemoAccount::kUserId)->algorithmState = 1;
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  TradeAlgorithmPage* page = algorithms(trade);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 5; }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();

  // Each radio loads with its type, the refresh with the one in force.
  for (int type : {3, 1, 2, 0}) {
    // Counted before the click, so that the wait sees this click's request and not an earlier one.
    const qsizetype asked = bodiesOf(kAlgoQuery).size();
    QTest::mouseClick(page->topBar()->tab(type), Qt::LeftButton);
    ASSERT_TRUE(
        waitUntil([&] { return bodiesOf(kAlgoQuery).size() == asked + 1 && !loading.showing; }, kRoundTripBoundMs));
  }
  page->topBar()->refreshButton()->click();
  ASSERT_TRUE(waitUntil([&] { return bodiesOf(kAlgoQuery).size() == 6 && !loading.showing; }, kRoundTripBoundMs));
  // Six bodies: the load on opening, four radios and the refresh. The opening load sends a null
  // type, while type 0 sends no algoType at all, and the refresh repeats that because 0 was
  // clicked last. Comparing the whole list also catches a request sent twice.
  EXPECT_EQ(bodiesOf(kAlgoQuery), (QStringList{R"({"algoType":null})", R"({"algoType":3})", R"({"algoType":1})",
                                               R"({"algoType":2})", "{}", "{}"}));
  ASSERT_TRUE(waitUntil([&] { return page->model()->rowCount() == 5; }, kRoundTripBoundMs));
  ASSERT_EQ(page->logic()->state()->algoList[0].uid, TradeSeed::kAlgoWithOrders);
  page->grab().save(QDir::temp().filePath(QStringLiteral("flow-trade-algorithms.png")));

  // "委托": the open-order tab shows only this order's stock orders.
  tapLink(page, 0, TradeAlgorithmLogic::Link::Orders);
  ASSERT_TRUE(waitUntil([&] { return trade->logic()->state()->listSelectedType == 1; }));
  TradeOrderListPage* orderList = qobject_cast<TradeOrderListPage*>(trade->listPages()->widget(1));
  ASSERT_NE(orderList, nullptr);
  // The row count alone could be met by a list loaded without the filter, so a request carrying
  // this algoId must have been recorded too.
  ASSERT_TRUE(waitUntil(
      [&] {
        for (const RestCheckOutcome& o : core().outcomes())
          if (o.path.endsWith(QLatin1String("queryStockOrder")) &&
              o.params.value("algoId").toInteger() == TradeSeed::kAlgoWithOrders)
            return orderList->model()->rowCount() == 3;
        return false;
      },
      kRoundTripBoundMs))
      << orderList->model()->rowCount();

  // "终止并撤单" on the running order: confirmed once, its open stock orders cancelled.
  page = algorithms(trade);
  // The same three stock orders that the jump listed. The stop below turns "2" and "6" into "8"
  // and leaves "9" as it was.
  ASSERT_EQ(bookStatusesOfAlgoOrders(), (QStringList{"2", "6", "9"}));
  const qsizetype loadsBefore = bodiesOf(kAlgoQuery).size();
  tapLink(page, 0, TradeAlgorithmLogic::Link::StopAndCancel);
  auto* question = shownDialog<TradeOverAndRevocation>();
  ASSERT_NE(question, nullptr);
  // Two quick clicks must still send one stop; the list of stop bodies below has exactly one
  // entry.
  doubleClick(question->confirmButton());
  ASSERT_TRUE(
      waitUntil([&] { return bodiesOf(kAlgoQuery).size() == loadsBefore + 1 && !loading.showing; }, kRoundTripBoundMs));
  EXPECT_EQ(bodiesOf(kAlgoStop), QStringList{R"({"stopType":2,"id":1})"});
  EXPECT_EQ(bodiesOf(kAlgoQuery).last(), "{}");
  EXPECT_EQ(bookStatusesOfAlgoOrders(), (QStringList{"8", "8", "9"}));
  ASSERT_TRUE(waitUntil(
      [&] { return page->model()->index(0, TradeAlgorithmModel::kStatus).data().toString() == "已终止并撤单"; },
      kRoundTripBoundMs));

  // A stop of an order without id is refused by the broker: the list stays, the message shows.
  int withoutId = -1;
  // Keeps the last row without an id; -1 means there is none, and the test ends at the next check.
  for (int r = 0; r < page->logic()->state()->algoList.size(); ++r)
    if (!page->logic()->state()->algoList[r].id) withoutId = r;
  ASSERT_GE(withoutId, 0);
  tapLink(page, withoutId, TradeAlgorithmLogic::Link::Stop);
  auto* over = shownDialog<TradeAlgorithmOver>();
  ASSERT_NE(over, nullptr);
  tap(over->confirmButton());
  ASSERT_TRUE(toasted(QStringLiteral("算法单不存在")));
  EXPECT_EQ(bodiesOf(kAlgoStop).last(), R"({"stopType":1,"id":null})");
  // The one extra load belongs to the successful stop above.
  EXPECT_EQ(bodiesOf(kAlgoQuery).size(), loadsBefore + 1) << "no reload after a refusal";
}

TEST_F(TradeAlgorithmFlowTest, ThePoolLoadsAndALendingPushReloadsItWhileHidden) {
  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  // The pool is opened by index 4 below, so the full order of titles is pinned first.
  const QStringList titles = trade->logic()->state()->listTitles;
  ASSERT_EQ(titles, (QStringList{"持仓", "委托", "算法单", "历史", "券池"}));
  trade->changeListType(4);
  auto* pool = trade->listPages()->findChild<TradePoolPage*>();
  ASSERT_NE(pool, nullptr);
  ASSERT_TRUE(waitUntil([&] { return pool->model()->rowCount() == 3; }, kRoundTripBoundMs));
  QStringList available;
  for (int r = 0; r < 3; ++r) available << pool->model()->index(r, TradePoolModel::kAvailable).data().toString();
  EXPECT_EQ(available, (QStringList{"2,000", "0", "0"}));
  pool->grab().save(QDir::temp().filePath(QStringLiteral("flow-trade-pool.png")));

  // Leaves the pool's tab, so that the push arrives while another list is shown.
  trade->changeListType(0);
  const int asked = restCalls(QStringLiteral("FinanceAppAPI/trade/queryRqList"));
  RqChangeMsg change;
  change.set_stockid(TradeSeed::heldHongKong().id);
  change.set_rqstate(1);
  ASSERT_GT(tradeServer().pushRqChange(change), 0);
  ASSERT_TRUE(waitUntil([&] { return restCalls(QStringLiteral("FinanceAppAPI/trade/queryRqList")) == asked + 1; },
                        kRoundTripBoundMs));
  // Lets pending events run before counting again, so that a second reload from the same push
  // would show.
  drainEvents();
  EXPECT_EQ(restCalls(QStringLiteral("FinanceAppAPI/trade/queryRqList")), asked + 1);
}
