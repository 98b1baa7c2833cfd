/*
 * These tests move the local broker's market or clock by hand and wait for the client's lists to
 * catch up. The first follows a resting buy through two fills, comparing the order list,
 * positions, account panel and deals history with the broker's book. The second seeds an
 * algorithmic order before sign-in and steps its runner at chosen times. Both rest on a shifted
 * clock that must be in place before the base fixture starts and outlive its teardown.
 */
#include "trade_form_flow_fixture.h"

#include "api_account/demo_users.h"
#include "api_trade/algo_config.h"
#include "api_trade/trade_book.h"
#include "api_trade/trading_rules.h"
#include "broker_clock.h"
#include "pages/trade/pc/trade_account/trade_account_page.h"
#include "pages/trade/pc/trade_account/trade_account_parts.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_dialogs.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_model.h"
#include "pages/trade/pc/trade_stock/trade_algorithm/trade_algorithm_page.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "pages/trade/pc/trade_stock/trade_stock_page.h"
#include "quote/quote_server.h"
#include "rest/rest_core.h"
#include "support/shifted_clock.h"
#include "trade/algo_runner.h"
#include "utils/common/decimal_text.h"
#include "widgets/controls/qd_icon_button.h"

#include <QDateTime>
#include <QJsonObject>

#include <optional>

// The broker's market against the real main window over real sockets: a
// resting buy fills in two parts as the broker's price moves, and the open
// orders, the positions, the account panel and the history follow the
// trade socket's pushes; an algorithmic order's progress moves in its list.
class TradeMatchingFlowTest : public TradeFormFlowTest {
 protected:
  // Client and broker run from a Tuesday morning inside the Hong Kong session.
  void SetUp() override {
    // The clock comes first, so that whatever the base fixture starts already sees the shifted
    // time.
    clock.emplace(at(QTime(10, 15)).toMSecsSinceEpoch());
    TradeFormFlowTest::SetUp();
  }
  void TearDown() override {
    TradeFormFlowTest::TearDown();
    // Released last, so that the base teardown still runs under the shifted time.
    clock.reset();
  }
  // No zone is given, so the time is in the process's local zone.
  static QDateTime at(QTime time) { return QDateTime(QDate(2026, 12, 15), time); }

  // An order not in the list gives no value, which compares unequal to any status text, so a wait
  // simply goes on until it appears.
  std::optional<QString> statusOf(TradeOrderListPage* list, qint64 orderNo) {
    for (const EntrustRef& order : list->logic()->state()->orderList)
      if (order->orderNo == orderNo) return order->statusStr;
    return std::nullopt;
  }
  // A security without a row counts as zero held, so callers can poll before the first fill has
  // created its position.
  qint64 heldInList(TradePositionPage* list, const QString& innerCode) {
    const int row = list->logic()->rowOf(innerCode);
    return row < 0 ? 0 : list->logic()->positionAt(row)->holdCount;
  }
  // The history's deals list shows deal `no` at `price`.
  static bool listsDeal(HistoryListPage* deals, qint64 no, double price) {
    // The price is parsed back from the cell's text, hence the tolerance. A listed deal at another
    // price gives false just as a missing one does.
    const QAbstractItemModel* rows = deals->table()->model();
    for (int r = 0; r < rows->rowCount(); ++r)
      if (rows->index(r, OrderDealHistoryModel::kDealNo).data().toString() == QString::number(no))
        return std::abs(rows->index(r, OrderDealHistoryModel::kPrice).data().toString().toDouble() - price) < 1e-6;
    return false;
  }
  // Joins the amounts into one string, so a test can see that some figure changed without naming
  // which.
  QString accountPanel(TradePage* trade) {
    const QList<TradeAccountShowPage::Row>& rows = trade->accountPage()->amounts()->rows();
    QStringList texts;
    for (const TradeAccountShowPage::Row& row : rows) texts << row.right;
    return texts.join(u'|');
  }

  // Optional, so that its life can begin and end inside SetUp and TearDown, around the base
  // fixture's own.
  std::optional<ShiftedClock> clock;
};

// Three lots are ordered; the first move fills one and the second the other two. With a lot of 100
// the holding goes from 0 to 100 to 300.
TEST_F(TradeMatchingFlowTest, ARestingBuyFillsInPartsAsTheBrokersPriceMoves) {
  // Money for three lots of any security of the pool.
  for (BookUnit& unit : bookOf(DemoAccount::kUserId).units) unit.cash = 5e6;
  const auto [trade, buy, security] = openBuyOfFreshStock();
  // A fatal assertion in a helper ends only that helper, so the test has to stop itself here.
  ASSERT_FALSE(HasFatalFailure());
  TradeBuyState* s = buy->logic()->state();
  const qint64 lot = TradingRules::handOf(*security);
  // Copied, so the later price steps use the same rules whatever becomes of the form's model.
  const MinChangeInfo rules = *s->changeModel;
  // Three steps under the last price, so that the order rests instead of filling at once; the
  // broker's status is checked below.
  const double limitPrice = stepped(rules, s->stockInfo->lastPrice, -3);
  s->tradePriceVC->setText(DecimalText::fixed(limitPrice, 3));
  buy->logic()->numberChange(QString::number(3 * lot));
  submitAndConfirm(buy);
  ASSERT_TRUE(toasted(QStringLiteral("委托请求成功"))) << toast.texts.join(u'|').toStdString();
  const qint64 orderNo = bookOf(DemoAccount::kUserId).orders.last().orderNo;
  ASSERT_EQ(TradeBook::of(broker()).order(DemoAccount::kUserId, orderNo)->status, QStringLiteral("2"));

  TradeOrderListPage* open = orders(trade);
  ASSERT_NE(open, nullptr);
  ASSERT_TRUE(waitUntil([&] { return statusOf(open, orderNo) == QStringLiteral("已报"); }, kRoundTripBoundMs));
  // Fetched without changing the tab, so the positions list has to follow the pushes while the
  // orders tab is the chosen one.
  TradePositionPage* held = positions(trade);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->logic()->rowOf(security->innerCode), -1);
  // Taken before the market moves; a later snapshot might already contain the fill.
  const QString panelBefore = accountPanel(trade);

  // The market falls to the limit, whose level shows one lot: part filled.
  moveTo(*security, rules, stepped(rules, limitPrice, -1), limitPrice, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(waitUntil([&] { return statusOf(open, orderNo) == QStringLiteral("部成"); }, kRoundTripBoundMs))
      << statusOf(open, orderNo).value_or("<gone>").toStdString();
  EXPECT_TRUE(waitUntil([&] { return heldInList(held, security->innerCode) == lot; }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return accountPanel(trade) != panelBefore; }, kRoundTripBoundMs));
  const QString panelAfterFirst = accountPanel(trade);
  // Copied now, because after the next move the last deal in the book is the second fill.
  const QList<BookDeal> firstDeals = bookOf(DemoAccount::kUserId).deals;
  const BookDeal first = firstDeals.last();
  EXPECT_DOUBLE_EQ(first.price, limitPrice);

  // The history's deals show it; the next move fills the rest under the
  // limit, and the lists follow the pushes alone.
  const int index = int(trade->state()->listTitles.indexOf(QStringLiteral("历史")));
  // The tab is found by its title; a missing title gives -1, which must not reach
  // `changeListType`.
  ASSERT_GE(index, 0);
  trade->changeListType(index);
  TradeHistoryPage* history = nullptr;
  // The tab's page and its first list may not exist right after the switch, so both are awaited
  // before use.
  ASSERT_TRUE(waitUntil([&] {
    history = qobject_cast<TradeHistoryPage*>(trade->listPages()->currentWidget());
    return history && history->listPage(0);
  }));
  HistoryListPage* deals = history->listPage(0);
  ASSERT_TRUE(waitUntil([&] { return listsDeal(deals, first.dealNo, first.price); }, kRoundTripBoundMs));
  // The ask drops two steps below the limit, and the second deal is expected at that better price,
  // not at the limit.
  const double under = stepped(rules, limitPrice, -2);
  moveTo(*security, rules, stepped(rules, under, -1), under, 10);
  ASSERT_FALSE(HasFatalFailure());
  const BookDeal second = bookOf(DemoAccount::kUserId).deals.last();
  // Were nothing filled, the last deal would still be the first one and the checks below would
  // examine the wrong deal.
  ASSERT_NE(second.dealNo, first.dealNo);
  // Ten lots are on offer but only 3 - 1 = 2 are left to fill.
  EXPECT_EQ(second.quantity, 2 * lot);
  EXPECT_TRUE(waitUntil([&] { return listsDeal(deals, second.dealNo, under); }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return statusOf(open, orderNo) == QStringLiteral("已成"); }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return heldInList(held, security->innerCode) == 3 * lot; }, kRoundTripBoundMs));
  EXPECT_TRUE(waitUntil([&] { return accountPanel(trade) != panelAfterFirst; }, kRoundTripBoundMs))
      << "the account panel follows the second fill";
  // A pointer into the book, so each poll compares with the broker's cash at that moment.
  const BookUnit* hkd = TradeBook::of(broker()).unitFor(DemoAccount::kUserId, QStringLiteral("HKD"));
  EXPECT_TRUE(
      waitUntil([&] { return std::abs(st().stockUnitAssetInfoHKD.realcash - hkd->cash) < 1e-6; }, kRoundTripBoundMs))
      << "the HKD unit's cash is the broker's after both fills: " << st().stockUnitAssetInfoHKD.realcash;
  EXPECT_TRUE(tradeServer().protocolErrors.isEmpty()) << tradeServer().protocolErrors.join(u'|').toStdString();
}

// A market TWAP of the trader's, run by the broker's clock: its list shows
// the order and fill progress move with each refresh, its detail the fill.
TEST_F(TradeMatchingFlowTest, ATwapsProgressMovesInTheAlgorithmicOrderList) {
  const UniverseRecord& hk = TradeSeed::heldHongKong();
  const qint64 lot = TradingRules::handOf(hk);
  CustomerBook& trader = bookOf(DemoUsers::kTraderId);
  for (BookUnit& unit : trader.units) unit.cash = 5e6;
  BookAlgo twap;
  twap.id = 1;
  twap.type = 1;
  twap.name = QStringLiteral("TWAP");
  twap.status = QStringLiteral("1");
  twap.statusName = QStringLiteral("待执行");
  twap.stockId = hk.id;
  twap.priceType = 2;
  twap.level = 1;
  // Five lots make each lot 20% of the order, which is the progress expected after the first step.
  twap.quantity = 5 * lot;
  twap.start = at(QTime(10, 20));
  twap.end = at(QTime(10, 30));
  twap.created = at(QTime(10, 15));
  twap.runs = true;
  // Put in front, since the checks and the detail dialog below use row 0, and before sign-in, so
  // the first load can already include it.
  trader.algos.prepend(twap);
  AlgoConfig::of(broker()).data = QJsonObject{{"twaptime", "120"}};

  openSignedIn(QString::fromLatin1(DemoUsers::kTraderEmail));
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  ASSERT_NE(trade, nullptr);
  const int tab = int(trade->logic()->state()->listTitles.indexOf(QStringLiteral("算法单")));
  ASSERT_GE(tab, 0);
  trade->changeListType(tab);
  auto* list = trade->listPages()->findChild<TradeAlgorithmPage*>();
  ASSERT_NE(list, nullptr);
  // Refreshes once and then polls the first row, so the broker must have been stepped before the
  // call. All three texts must match in the same poll.
  const auto shows = [&](const char* ordered, const char* filled, const char* status) {
    list->topBar()->refreshButton()->click();
    return waitUntil(
        [&] {
          const QAbstractItemModel* rows = list->model();
          // The row count is tested first, so an empty list means "not yet".
          return rows->rowCount() > 0 &&
                 rows->index(0, TradeAlgorithmModel::kOrderRate).data().toString() == QLatin1String(ordered) &&
                 rows->index(0, TradeAlgorithmModel::kFillRate).data().toString() == QLatin1String(filled) &&
                 rows->index(0, TradeAlgorithmModel::kStatus).data().toString() == QString::fromUtf8(status);
        },
        kRoundTripBoundMs);
  };
  // The baseline: at 10:15 the window, which opens at 10:20, has not begun.
  ASSERT_TRUE(shows("0%", "0%", "待执行"));

  // The market shows ten lots at each ask; the broker's clock reaches the window.
  // The broker's clock runs ahead of the client's: its date window takes the gap.
  RestCore::of(broker()).setDateWindowMs(3600 * 1000);
  const double last = TradeBook::of(broker()).position(DemoUsers::kTraderId, hk.id)->valuedAt;
  HqMsg::YsHqInfo quote = quotes->quote(hk.innerCode, last);
  // Ten lots at each level exceed the whole order of five, so the depth on offer does not limit
  // the fills.
  for (int level = 0; level < quote.qaskqty_size(); ++level) quote.set_qaskqty(level, 10 * lot);
  broker().component<QuoteServer>().pushQuote(quote);
  // The clock is set before the step, as the runner is to act on the new time. Stepping by hand
  // spares the test a real wait.
  BrokerClock::of(broker()).setFixed(at(QTime(10, 20)).toMSecsSinceEpoch());
  AlgoRunner::of(broker()).step();
  EXPECT_TRUE(shows("20%", "20%", "执行中"));
  // Jumps straight to the window's end, so this one step has to bring the remaining four lots. The
  // broker is now about fifteen minutes ahead of the client, well within the one-hour date window
  // set above.
  BrokerClock::of(broker()).setFixed(at(QTime(10, 30)).toMSecsSinceEpoch());
  AlgoRunner::of(broker()).step();
  EXPECT_TRUE(shows("100%", "100%", "已完成"));

  // Its detail: the fill progress and, in the remark, the fill's average price.
  list->logic()->orderDetailDialog(0);
  auto* detail = shownDialog<TradeAlgorithmDetailPage>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->valueOf(QStringLiteral("成交进度"))->text(), "100%");
  // Only the start of the remark is checked, leaving the price itself open.
  EXPECT_TRUE(detail->valueOf(QStringLiteral("备注"))->text().startsWith(QStringLiteral("成交均价")))
      << detail->valueOf(QStringLiteral("备注"))->text().toStdString();
}
