#include "main_window_fixture.h"

#include "pages/main/stock_search_field.h"
#include "pages/market/get_fixed.h"
#include "pages/market/market_columns.h"
#include "pages/market/market_list_model.h"
#include "pages/market/market_list_view.h"
#include "pages/market/market_page.h"
#include "support/double_click.h"
#include "utils/common/decimal_text.h"
#include "utils/eventbus/main_navigation.h"
#include "utils/socket/mq_socket_manager.h"
#include "widgets/controls/qd_choose_market_btn.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

namespace MarketC = MarketColumns;

// Page 0 of the signed-in main window against the local broker: snapshots
// over REST, option subscriptions and live quotes over the real sockets.
class MarketListFlowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    openSignedIn();
    if (HasFatalFailure()) return;
    market = qobject_cast<MarketPage*>(page->page(MainState::kMarket));
    ASSERT_NE(market, nullptr);
  }

  MarketState& ms() { return *market->state(); }

  // Inner codes of rows [from, to), each followed by ",".
  QString codesOf(int from, int to) {
    QString out;
    for (int row = from; row < to; ++row) out += ms().rows.at(row)->innerCode + u',';
    return out;
  }

  // Whether the quote server holds every code of `codes` subscribed. The
  // socket sends only codes its key sets did not hold yet, so a window is
  // not one message of its own.
  bool subscribedAll(const QString& codes) {
    const QStringList keys = quoteKeys();
    for (const QString& code : codes.split(u',', Qt::SkipEmptyParts))
      if (!keys.contains(code)) return false;
    return true;
  }

  // The window's snapshots (one reply for all its rows) are in: a quote
  // pushed before them is overwritten when they come. The first snapshots of
  // a process make the broker's day figures, slow on a loaded machine.
  bool snapshotsShown() {
    return waitUntil([&] { return !cell(0, MarketC::kQuoteTime).isEmpty(); });
  }

  QString cell(int row, int column) { return market->model()->index(row, column).data().toString(); }
  // `value` as row `row` shows prices.
  QString priceText(int row, double value) {
    return DecimalText::fixed(value, getFixed(ms().splashState, ms().rows.at(row)->innerCode));
  }

  MarketPage* market = nullptr;
};

TEST_F(MarketListFlowTest, AsksTheFirstWindowSubscribesItAndFollowsQuotes) {
  ASSERT_GT(ms().rowCount(), 100);
  const QString first = codesOf(0, 40);
  ASSERT_TRUE(waitUntil([&] { return askedTick(first, 2) && subscribedAll(first); }));
  ASSERT_TRUE(snapshotsShown());

  // A scripted quote changes its row only.
  const StockInfo& top = *ms().rows.at(0);
  const QString secondTime = cell(1, MarketC::kQuoteTime);
  quotes->setClose(top.innerCode, 10);
  quotes->push(top.innerCode, 10.37);
  EXPECT_TRUE(waitUntil([&] { return cell(0, MarketC::kLastPrice) == priceText(0, 10.37); }))
      << cell(0, MarketC::kLastPrice).toStdString();
  EXPECT_EQ(cell(0, MarketC::kRiseNum), u'+' + priceText(0, 0.37));
  EXPECT_EQ(cell(1, MarketC::kQuoteTime), secondTime);
}

TEST_F(MarketListFlowTest, HongKongAsksItsBusinessTypeAndScrollingAsksTheNextWindow) {
  QTest::mouseClick(market->buttons()[1], Qt::LeftButton, {}, QPoint(75, 16));
  ASSERT_EQ(ms().tickBusinType, 5);
  const QString hk = codesOf(0, qMin(40, ms().rowCount()));
  EXPECT_TRUE(waitUntil([&] { return askedTick(hk, 5) && subscribedAll(hk); }));

  market->list()->verticalScrollBar()->setValue(800);  // row 21
  const int f = int(800 / MarketState::kRowPitch);
  const QString next = codesOf(f - 20, qMin(ms().rowCount(), f + 40));
  EXPECT_TRUE(waitUntil([&] { return askedTick(next, 5) && subscribedAll(next); }, 10000));
  EXPECT_EQ(ms().firstRow, f);
}

TEST_F(MarketListFlowTest, DoubleClickAndTitleBarSearchOpenTheDetailPage) {
  QObject listener;
  QStringList chosen;
  EventSubscription sub = MainNavigation::onChooseStock(
      &listener, [&chosen](const std::shared_ptr<const StockInfo>& stock, StockChoice) { chosen << stock->innerCode; });
  auto* pages = page->findChild<QStackedWidget*>();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->currentIndex(), 0);
  QWidget* rows = market->list()->viewport();
  const QPoint at(200, int(market->list()->rowTop(2) + 18));
  doubleClick(rows, at);
  ASSERT_TRUE(waitUntil([&] { return pages->currentIndex() == 2; }));
  EXPECT_EQ(chosen, QStringList{ms().rows.at(2)->innerCode});

  main->switchTap(0);
  ASSERT_TRUE(waitUntil([&] { return pages->currentIndex() == 0; }));
  Q_EMIT page->titleBar()->searchField()->stockChosen(ms().rows.at(5));
  EXPECT_TRUE(waitUntil([&] { return pages->currentIndex() == 2 && chosen.size() == 2; }));
  EXPECT_EQ(chosen.value(1), ms().rows.at(5)->innerCode);
}

// Rows shown while the quote socket is down are subscribed once it is back.
TEST_F(MarketListFlowTest, RowsShownWhileTheQuoteSocketIsDownAreSubscribedAfterTheReconnect) {
  MQSocketManager::instance().disconnect();
  market->logic()->onChooseMarket(2);  // 美股
  const QString us = codesOf(0, qMin(40, ms().rowCount()));
  MQSocketManager::instance().connect();
  EXPECT_TRUE(waitUntil([&] { return subscribedAll(us); }, 10000));
}

TEST_F(MarketListFlowTest, PageIsPictured) {
  ASSERT_TRUE(waitUntil([&] { return subscribedAll(codesOf(0, 40)); }));
  ASSERT_TRUE(snapshotsShown());
  quotes->setClose(ms().rows.at(0)->innerCode, 20);
  quotes->push(ms().rows.at(0)->innerCode, 20.5);
  ASSERT_TRUE(waitUntil([&] { return cell(0, MarketC::kLastPrice) == priceText(0, 20.5); }))
      << cell(0, MarketC::kLastPrice).toStdString() << " at " << cell(0, MarketC::kQuoteTime).toStdString();
  drainEvents();
  QTemporaryDir scratch;
  const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                             ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                             : scratch.path();
  ASSERT_TRUE(QDir().mkpath(folder));
  const QImage picture = window->grab().toImage();
  EXPECT_TRUE(picture.save(QDir(folder).filePath(QStringLiteral("main_window_market.png"))));
}

}  // namespace
