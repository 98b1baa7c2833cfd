/*
 * Drives the watchlist page of the signed-in main window through two flows, a customer with a
 * watchlist and one without. Each test signs in with open(), which finds the page and must come
 * before the other helpers, then switches to it with showWatchlist(). Replies and quotes arrive
 * asynchronously, so the tests poll with waitUntil and read the results from the page's state, its
 * table model and the fixture's call counts.
 */
#include "main_window_fixture.h"

#include "pages/main/main_state.h"
#include "pages/market/get_fixed.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_header.h"
#include "pages/optional/optional_page.h"
#include "pages/optional/optional_table_model.h"
#include "utils/common/decimal_text.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace WatchC = MarketColumns;

constexpr char kWatchlistPath[] = "FinanceAppAPI/trade/queryUserOptionalCommodity";

}  // namespace

// Page 1 of the signed-in main window against the local broker: the
// broker's watchlist over REST, its snapshot, the watchlist subscription and
// live quotes over the real quote socket.
class WatchlistFlowTest : public MainWindowFixture {
 protected:
  // Signs `login` in and finds page 1.
  void open(const QString& login = QString::fromLatin1(DemoAccount::kTradeAccount)) {
    openSignedIn(login);
    // A failed ASSERT inside openSignedIn only returns from that function, so the failure is
    // checked here before page is used.
    if (HasFatalFailure()) return;
    watch = qobject_cast<OptionalPage*>(page->page(MainState::kOptional));
    ASSERT_NE(watch, nullptr);
  }

  OptionalState& ws() { return *watch->state(); }

  void showWatchlist() {
    main->switchTap(MainState::kOptional);
    ASSERT_TRUE(waitUntil([&] { return page->findChild<QStackedWidget*>()->currentIndex() == MainState::kOptional; }));
  }

  QString shownCodes() {
    QString out;
    // Every code is followed by a comma, the last one too: codes A and B give "A,B,".
    for (const StockRef& e : ws().stockList) out += e->innerCode + u',';
    return out;
  }

  bool subscribedAll() {
    const QStringList keys = quoteKeys();
    // An empty map counts as subscribed, so callers first wait until the watchlist has loaded.
    for (const StockRef& e : ws().stockAllListMaps)
      if (!keys.contains(e->innerCode)) return false;
    return true;
  }

  QString cell(int row, int column) { return watch->model()->index(row, column).data().toString(); }

  // Null until open() succeeds; ws() and cell() dereference it unchecked.
  OptionalPage* watch = nullptr;
};

TEST_F(WatchlistFlowTest, TheRailLoadsTheBrokersWatchlistAsksOneSnapshotAndSubscribesEveryCode) {
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(restCalls(QString::fromLatin1(kWatchlistPath)), 0) << "nothing loads before page 1 shows";
  showWatchlist();
  ASSERT_TRUE(waitUntil([&] { return ws().totalCount > 0; }));
  const QString codes = shownCodes();
  ASSERT_TRUE(waitUntil([&] { return askedTick(codes, 2) && subscribedAll(); })) << codes.toStdString();
  // The snapshot's values reach the rows.
  EXPECT_TRUE(waitUntil([&] { return !cell(0, WatchC::kQuoteTime).isEmpty(); }));

  // A scripted quote changes its row.
  const StockRef first = ws().stockList.first();
  // The expected text uses this code's own decimals. This step has to precede the header tap,
  // because sorting may move another stock into row 0.
  const int d = getFixed(first->innerCode);
  quotes->setClose(first->innerCode, 10);
  quotes->push(first->innerCode, 10.37);
  EXPECT_TRUE(waitUntil([&] { return cell(0, WatchC::kLastPrice) == DecimalText::fixed(10.37, d); }))
      << cell(0, WatchC::kLastPrice).toStdString();

  // A header tap re-sorts: 代码 descending.
  const int x = WatchC::kTable[WatchC::kIndex].width + 10;
  // Ten pixels past the index column's width, so the click lands on the column after it.
  QTest::mouseClick(watch->header(), Qt::LeftButton, {}, QPoint(x, 18));
  ASSERT_EQ(ws().sortRule, 1);
  // Neighbours are compared with >=, so equal codes would still count as descending.
  for (int row = 1; row < ws().stockList.size(); ++row)
    EXPECT_GE(ws().stockList[row - 1]->innerCode, ws().stockList[row]->innerCode);

  // Leaving and coming back reloads once.
  const int loadsBefore = restCalls(QString::fromLatin1(kWatchlistPath));
  main->switchTap(MainState::kMarket);
  showWatchlist();
  EXPECT_TRUE(waitUntil([&] { return restCalls(QString::fromLatin1(kWatchlistPath)) == loadsBefore + 1; }));
  // The chosen sort outlasts the reload.
  EXPECT_EQ(ws().sortRule, 1);

  drainEvents();
  QTemporaryDir scratch;
  // Without the variable the picture goes to the temporary directory, which is deleted when the
  // test ends.
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  EXPECT_TRUE(window->grab().toImage().save(QDir(folder).filePath(QStringLiteral("main_window_watchlist.png"))));
}

TEST_F(WatchlistFlowTest, TheCustomerWithoutAWatchlistSeesTheEmptyState) {
  ASSERT_NO_FATAL_FAILURE(open(QStringLiteral("corporate")));
  showWatchlist();
  // Waits for the reply itself, since a totalCount of 0 could equally mean that nothing has
  // arrived yet.
  ASSERT_TRUE(waitUntil([&] { return responses(QString::fromLatin1(kWatchlistPath)) == 1; }));
  drainEvents();
  EXPECT_EQ(ws().totalCount, 0);
  EXPECT_TRUE(watch->showsEmptyState());
  bool shown = false;
  for (QLabel* label : watch->findChildren<QLabel*>()) shown = shown || label->text() == QStringLiteral("暂无自选记录");
  EXPECT_TRUE(shown);
}
