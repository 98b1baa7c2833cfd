#include "main_window_fixture.h"

#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_widget_driver.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "pages/main/main_state.h"
#include "pages/market/market_list_view.h"
#include "pages/market/market_page.h"
#include "pages/optional/optional_list_view.h"
#include "pages/stock/stock_heads.h"
#include "pages/stock/stock_page.h"
#include "support/double_click.h"
#include "support/shifted_clock.h"
#include "widgets/controls/qd_icon_button.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

constexpr char kKLinePath[] = "apix/v1/hqdata/GetCurrentKline";
constexpr char kMinutePath[] = "apix/v1/hqdata/GetCurrentFenShi";

}  // namespace

// Page 2 of the signed-in main window against the local broker: the
// snapshot, watchlist flag, sessions and chart data over REST, the
// single-stock subscription and live quotes over the real quote socket.
class StockDetailFlowTest : public MainWindowFixture {
 protected:
  // The client and the broker run from a Tuesday morning inside the Hong Kong
  // and A-share sessions: a quote then falls on the day of the minute points
  // it belongs to, whatever the real hour. Installed before the sign-in so
  // that no clock reading goes backwards.
  void SetUp() override {
    clock.emplace(QDateTime(QDate(2026, 12, 15), QTime(10, 30, 20)).toMSecsSinceEpoch());
    MainWindowFixture::SetUp();
    if (HasFatalFailure()) return;
    openSignedIn();
    if (HasFatalFailure()) return;
    market = qobject_cast<MarketPage*>(page->page(MainState::kMarket));
    detail = qobject_cast<StockPage*>(page->page(MainState::kStock));
    pages = page->findChild<QStackedWidget*>();
    ASSERT_TRUE(market && detail && pages);
  }

  void TearDown() override {
    MainWindowFixture::TearDown();
    clock.reset();
  }

  StockState& ds() { return *detail->state(); }

  // Double-clicks market row `row` and waits for page 2.
  QString openFromMarket(int row) {
    const QPoint at(200, int(market->list()->rowTop(row) + 18));
    doubleClick(market->list()->viewport(), at);
    EXPECT_TRUE(waitUntil([&] { return pages->currentIndex() == MainState::kStock; }));
    return market->state()->rows.at(row)->innerCode;
  }

  // Whether the broker saw a candle request of `klineType` and `limit` for `code`.
  bool askedKLine(const QString& code, int klineType, int limit) {
    for (const RestCheckOutcome& o : core().outcomes())
      if (o.path == u'/' + QString::fromLatin1(kKLinePath) && o.params.value("contractNo").toString() == code &&
          o.params.value("klineType").toInteger() == klineType && o.params.value("limit").toInteger() == limit)
        return true;
    return false;
  }

  void picture(const QString& name) {
    drainEvents();
    QTemporaryDir scratch;
    const QString folder = qEnvironmentVariableIsSet("QD_MAIN_WINDOW_PICTURES")
                               ? qEnvironmentVariable("QD_MAIN_WINDOW_PICTURES")
                               : scratch.path();
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().toImage().save(QDir(folder).filePath(name)));
  }

  std::optional<ShiftedClock> clock;
  MarketPage* market = nullptr;
  StockPage* detail = nullptr;
  QStackedWidget* pages = nullptr;
};

TEST_F(StockDetailFlowTest, DoubleClickShowsTheSecurityLiveAndItsCandlesLoadMore) {
  ASSERT_TRUE(waitUntil([&] { return market->state()->rowCount() > 3; }));
  const QString code = openFromMarket(2);
  ASSERT_TRUE(ds().stockInfo);
  ASSERT_EQ(ds().stockInfo->innerCode, code);
  const int businType = ds().stockInfo->businType();
  EXPECT_TRUE(waitUntil(
      [&] {
        return askedTick(code, businType) &&
               restCalls(QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity")) > 0 &&
               restCalls(QStringLiteral("FinanceAppAPI/trade/queryCommodityOpenTime")) > 0 &&
               restCalls(QString::fromLatin1(kMinutePath)) > 0 && quoteKeys().contains(code);
      },
      15000));
  ASSERT_TRUE(waitUntil([&] { return ds().chart->minuteParam().has_value(); }, 15000));

  // A scripted quote: a tick row, and the newest point of the day's points
  // takes its price in place; the points are not asked again (a reload would
  // bring the broker's own price for that minute).
  const int minuteLoads = restCalls(QString::fromLatin1(kMinutePath));
  const auto newestPrice = [&] {
    const auto& minutes = ds().chart->minuteParam();
    return minutes && !minutes->list.isEmpty() ? minutes->list.last().price : 0.0;
  };
  const double price = quotes->price(code) + 0.05;
  quotes->push(code, price);
  ASSERT_TRUE(waitUntil([&] { return !ds().tickList.empty(); }));
  EXPECT_DOUBLE_EQ(ds().tickList.front().price, price);
  EXPECT_TRUE(waitUntil([&] { return newestPrice() == price; })) << newestPrice();
  EXPECT_EQ(restCalls(QString::fromLatin1(kMinutePath)), minuteLoads);
  picture(QStringLiteral("main_window_stock_detail.png"));

  // 日K: 500 candles, then a drag to the oldest asks 700 once the drag rests.
  detail->logic()->onTabTap(6);
  ASSERT_TRUE(waitUntil([&] { return askedKLine(code, 24, 500); }));
  ASSERT_TRUE(waitUntil([&] { return ds().chart->klineParam() && detail->klineChart()->isVisible(); }, 15000));
  ChartPane* pane = detail->klineChart()->candlePane();
  const double y = pane->height() / 2.0;
  for (int drag = 0; drag < 20 && !askedKLine(code, 24, 700); ++drag) {
    chart_driver::drag(pane, y, {100.0, 300.0, 500.0, 700.0});
    drainEvents();
  }
  EXPECT_TRUE(waitUntil([&] { return askedKLine(code, 24, 700); }, 15000));
  picture(QStringLiteral("main_window_stock_detail_day.png"));
}

TEST_F(StockDetailFlowTest, WatchlistButtonAddsTheSecurityAndTheSideListShowsOthers) {
  ASSERT_TRUE(waitUntil([&] { return market->state()->rowCount() > 30; }));
  // A security outside the customer's watchlist.
  int row = 30;
  const QString code = openFromMarket(row);
  ASSERT_TRUE(
      waitUntil([&] { return restCalls(QStringLiteral("FinanceAppAPI/trade/queryHaveAddOptionalCommodity")) > 0; }));
  ASSERT_FALSE(ds().isOptionalBtn.isSelected);
  QTest::mouseClick(detail->chartHead()->optionalButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return ds().isOptionalBtn.isSelected; }, 15000)) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(toast.texts.contains(QStringLiteral("添加自选成功")));
  OptionalState* watch = ds().optionalState;
  ASSERT_NE(watch, nullptr);
  auto listed = [&] {
    for (const StockRef& s : watch->stockAllListMaps)
      if (s->innerCode == code) return true;
    return false;
  };
  EXPECT_TRUE(waitUntil(listed, 15000));

  // A side-list row shows its security.
  OptionalListView* side = detail->sideList();
  ASSERT_TRUE(waitUntil([&] { return side->isVisible() && !watch->stockAllListMaps.isEmpty(); }));
  const QString first = watch->stockAllListMaps.first()->innerCode;
  QTest::mouseClick(side->rows()->viewport(), Qt::LeftButton, {}, QPoint(40, int(side->rows()->rowTop(0) + 25)));
  EXPECT_TRUE(waitUntil([&] { return ds().stockInfo && ds().stockInfo->innerCode == first; }));
  EXPECT_EQ(ds().kChartSelectedType(), 0);
}
