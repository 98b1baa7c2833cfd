/*
 * Opens the history tab, fills its two lists from the local broker and exports the summary as CSV.
 * One test counts REST calls before and after closing a position, to show that the broker's push
 * makes both lists load again. The other follows an export from the typed search code and date
 * range, through the query the broker logged, to the bytes in the file. Date ranges are set on the
 * logic and end on the broker's own day, so the results do not hang on the date of the machine.
 */
#include "trade_lists_fixture.h"

#include "api_trade/history_export_log.h"
#include "broker_clock.h"
#include "pages/trade/pc/trade_page.h"
#include "pages/trade/pc/trade_stock/list_table/list_table_view.h"
#include "pages/trade/pc/trade_stock/trade_dialog.h"
#include "pages/trade/pc/trade_stock/trade_history/history_list_page.h"
#include "pages/trade/pc/trade_stock/trade_history/history_models.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_logic.h"
#include "pages/trade/pc/trade_stock/trade_history/trade_history_page.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_page.h"
#include "support/fakes/fake_file_dialog.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/dialog_button.h"

#include <QFile>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

// The history tab of the real main window after a real sign-in: the lists
// over REST from the local broker, reloads on the trade socket's pushes and
// the export written to the file the (fake) save dialog names.
class TradeHistoryFlowTest : public TradeListsFlowTest {
 protected:
  // Looks the tab up by its title instead of a set position, then polls until the current page
  // really is the history page. It returns null if that never happens, so callers check the
  // result. The title uses EXPECT because a fatal assertion cannot be used in a function that
  // returns a value.
  TradeHistoryPage* openHistory(TradePage* trade) {
    const int index = int(trade->state()->listTitles.indexOf(QStringLiteral("历史")));
    EXPECT_GE(index, 0);
    trade->changeListType(index);
    TradeHistoryPage* history = nullptr;
    waitUntil([&] {
      history = qobject_cast<TradeHistoryPage*>(trade->listPages()->currentWidget());
      return history != nullptr;
    });
    return history;
  }
  // On a null widget the assertion ends only this helper, marks the test as failed and lets the
  // caller run on.
  static void tap(QWidget* widget) {
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }
};

// Loads both lists first and then closes a position, so that any query counted afterwards is a
// reload and not a first load.
TEST_F(TradeHistoryFlowTest, DealsListTheBrokersRowsAndAPushReloadsDealsAndSummary) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradePage* trade = openTradePage();
  TradeHistoryPage* history = openHistory(trade);
  ASSERT_NE(history, nullptr);
  ASSERT_TRUE(waitUntil([&] { return history->listPage(0) != nullptr; }));
  ListTableView* deals = history->listPage(0)->table();
  // Today's deals: the broker's partly filled order of the morning.
  ASSERT_TRUE(waitUntil([&] { return deals->model()->rowCount() > 0; })) << toast.texts.join(u'|').toStdString();

  // A month of deals after "查询".
  const QDate today = QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker()).nowMs()).date();
  ASSERT_TRUE(ControllerRegistry::find<TradeHistoryLogic>()->updateTime(today.addDays(-30), today));
  tap(history->queryButton());
  // Today's deals are already listed, so waiting for any row would succeed before the month's
  // answer is in. The high bound can tell the two apart.
  ASSERT_TRUE(waitUntil([&] { return deals->model()->rowCount() > 1000; }, kRoundTripBoundMs));
  tap(history->radio(1));
  ASSERT_TRUE(
      waitUntil([&] { return history->listPage(1) && history->listPage(1)->table()->model()->rowCount() > 0; }));

  // A close from the positions tab: the broker's push reloads both lists.
  const int dealQueries = restCalls(QStringLiteral("FinanceAppAPI/stock/queryStockDeal"));
  // Both counts are taken after the two lists have shown rows, as the starting point for the
  // comparison at the end.
  const int summaryQueries = restCalls(QStringLiteral("FinanceAppAPI/trade/getTradeTotal"));
  trade->changeListType(0);
  auto* positions = qobject_cast<TradePositionPage*>(trade->listPages()->widget(0));
  ASSERT_NE(positions, nullptr);
  ListTableView* table = positions->table();
  ASSERT_TRUE(waitUntil([&] { return table->model()->rowCount() > 0; }));
  int row = -1;
  // Stops at the first position that can be closed: something available to sell and a current
  // price above zero.
  for (int r = 0; r < table->model()->rowCount() && row < 0; ++r) {
    const StockPositionInfo* p = positions->logic()->positionAt(r);
    if (p && p->availableCount != 0 && p->currentPrice > 0) row = r;
  }
  ASSERT_GE(row, 0);
  // A row scrolled out of sight has no place in the viewport to click on, so it is brought into
  // view before its rectangle is asked for. That rectangle is in viewport coordinates, which is
  // why the click goes to the viewport.
  table->scrollTo(table->model()->index(row, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(row, 1)).center());
  tap(positions->closeButton());
  TradeDialog* question = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    const QList<Dialog*> open = Dialog::openDialogs();
    question = open.isEmpty() ? nullptr : dynamic_cast<TradeDialog*>(open.last());
    return question != nullptr;
  }));
  tap(question->confirmButton());
  ASSERT_TRUE(waitUntil(
      [&] {
        // More calls than before are enough, since one close may bring several pushes. Both counts
        // have to grow within the same wait.
        return restCalls(QStringLiteral("FinanceAppAPI/stock/queryStockDeal")) > dealQueries &&
               restCalls(QStringLiteral("FinanceAppAPI/trade/getTradeTotal")) > summaryQueries;
      },
      kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
}

TEST_F(TradeHistoryFlowTest, ExportWritesTheBrokersCsvToTheChosenFile) {
  openSignedIn();
  ASSERT_FALSE(HasFatalFailure());
  TradeHistoryPage* history = openHistory(openTradePage());
  ASSERT_NE(history, nullptr);
  tap(history->radio(1));
  QTest::keyClicks(history->searchField(), QStringLiteral("00700"));
  const QDate today = QDateTime::fromMSecsSinceEpoch(BrokerClock::of(broker()).nowMs()).date();
  // Nine days back up to today makes ten calendar days, counting both ends.
  ASSERT_TRUE(ControllerRegistry::find<TradeHistoryLogic>()->updateTime(today.addDays(-9), today));

  FakeFileDialog files;
  const QString target = profile.filePath(QStringLiteral("summary.csv"));
  // The answer has to be set before the export button is tapped, because the tap is what asks for
  // a file name.
  files.answer = target;
  tap(history->exportButton());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("导出成功")); }, kRoundTripBoundMs))
      << toast.texts.join(u'|').toStdString();
  const QList<HistoryExportLog::Query>& sent = HistoryExportLog::of(broker()).queries;
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].path, QStringLiteral("FinanceAppAPI/trade/exportCengjiao"));
  QStringList keys;
  for (const auto& item : sent[0].items) keys << item.first;
  // Compared as a list, so the order of the keys counts as well as their names. It also shows that
  // index 2, read below, is the search text.
  EXPECT_EQ(keys,
            (QStringList{"dateStart", "dateEnd", "codeOrName", "userid", "marketNo", "versionNo", "token", "uid"}));
  EXPECT_EQ(sent[0].items[2].second, "00700");
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  // The three leading bytes are the UTF-8 byte order mark. They must come first in the file,
  // directly before the column names.
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF名称,代码"));
  EXPECT_TRUE(bytes.contains("00700"));
  expectNoSecretPrinted();
}
