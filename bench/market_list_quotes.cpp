// The market quote list under a stream of quotes: the controller's quote
// handler (one look-up, the fifteen-field copy, the dirty mark) for listed and
// unlisted codes in equal shares; one frame (the dirty rows' flush and an
// offscreen repaint of the visible rows while every visible cell flashes);
// and a market switch over the broker's universe.
#include "bench_route.h"
#include "pages/market/market_list_model.h"
#include "pages/market/market_list_view.h"
#include "pages/market/market_page.h"
#include "pages/splash/splash_assets.h"
#include "pages/splash/universe_builder.h"
#include "services/bean/market/resp_stock_index.h"
#include "services/bean/socket/ys_hq_info.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace market_list_quotes_bench {
namespace {

constexpr int kRows = 500;
constexpr int kQuotes = 1 << 16;

QString listedCode(int i) { return QStringLiteral("%1_XSHG").arg(600000 + i); }
QString unlistedCode(int i) { return QStringLiteral("%1_XSHE").arg(300000 + i); }

// 500 A-shares of market 101 with their previous closes.
struct Universe {
  SplashState splash;
  Universe() {
    for (int i = 0; i < kRows; ++i) {
      auto s = std::make_shared<StockInfo>(listedCode(i).left(6), i + 1, listedCode(i), QStringLiteral("101"),
                                           QStringLiteral("证券%1").arg(i), 3);
      s->preClosingPrice = 10 + i * 0.05;
      s->lastPrice = s->preClosingPrice;
      splash.stockListMaps.putIfAbsent(s->innerCode, s);
      splash.hsStockListMaps.putIfAbsent(s->innerCode, s);
      splash.hStockListMaps.putIfAbsent(s->innerCode, s);
    }
    StockMarketInfo market;
    market.id = QStringLiteral("101");
    market.name = QStringLiteral("上海证券交易所");
    splash.marketMaps.putIfAbsent(market.id, market);
  }
};

YsHqInfo quoteFor(const QString& code, double preClose, double price, qint64 volume) {
  YsHqInfo q;
  q.contractNo1 = code;
  q.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:31:00.000");
  q.qPreClosingPrice = preClose;
  q.qLastPrice = price;
  q.qChangeValue = price - preClose;
  q.qChangeRate = (price - preClose) / preClose * 100;
  q.qOpeningPrice = preClose;
  q.qHighPrice = std::max(price, preClose);
  q.qLowPrice = std::min(price, preClose);
  q.qLimitUpPrice = preClose * 1.1;
  q.qLimitDownPrice = preClose * 0.9;
  q.qBidPrice = {price - 0.01, price - 0.02, price - 0.03, price - 0.04, price - 0.05};
  q.qBidQty = {100, 200, 300, 400, 500};
  q.qAskPrice = {price + 0.01, price + 0.02, price + 0.03, price + 0.04, price + 0.05};
  q.qAskQty = {100, 200, 300, 400, 500};
  q.qTotalQty = volume;
  return q;
}

std::vector<YsHqInfo> quoteStream() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pick(0, 2 * kRows - 1);
  std::uniform_int_distribution<int> step(-5, 5);
  std::vector<YsHqInfo> out;
  out.reserve(kQuotes);
  for (int n = 0; n < kQuotes; ++n) {
    const int i = pick(random);
    const double pre = 10 + (i % kRows) * 0.05;
    const QString code = i < kRows ? listedCode(i) : unlistedCode(i - kRows);
    out.push_back(quoteFor(code, pre, pre + step(random) * 0.01, 1000 + n));
  }
  return out;
}

void BM_MarketQuoteHandler(benchmark::State& state) {
  Universe universe;
  MarketLogic logic(new MarketState(), &universe.splash, MarketServices{});
  const std::vector<YsHqInfo> quotes = quoteStream();
  size_t next = 0;
  for (auto _ : state) {
    logic.handleMarket(quotes[next]);
    next = (next + 1) % quotes.size();
    // A frame takes the dirty rows about every thousand quotes.
    if ((next & 1023) == 0) benchmark::DoNotOptimize(logic.takeDirtyRows());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarketQuoteHandler);

// Every visible row gets a new price each frame, so every visible price
// cell flashes; the frame flushes the rows and repaints the list.
void BM_MarketFrame(benchmark::State& state) {
  Universe universe;
  QWidget window;
  const BenchRoute route;
  window.resize(1366, 720);
  auto* page = new MarketPage(&window, new MarketLogic(new MarketState(), &universe.splash, MarketServices{}));
  page->setGeometry(window.rect());
  window.show();
  QCoreApplication::processEvents();
  MarketListView* list = page->list();
  list->viewport()->repaint();
  const auto [first, last] = list->visibleRows();
  int tickNo = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ++tickNo;
    for (int row = first; row <= last; ++row) {
      const StockInfo& s = *page->state()->rows.at(row);
      page->logic()->handleMarket(
          quoteFor(s.innerCode, s.preClosingPrice, s.preClosingPrice + (tickNo % 2 ? 0.03 : -0.02), 1000 + tickNo));
    }
    state.ResumeTiming();
    page->model()->flush();
    list->viewport()->repaint();
  }
  state.counters["rows"] = last - first + 1;
}
BENCHMARK(BM_MarketFrame)->Unit(benchmark::kMicrosecond);

// 沪深 to 美股 and back over the broker's universe (over 30,000 entries).
void BM_MarketSwitch(benchmark::State& state) {
  SplashAssets::ensureRegistered();
  QFile file(QStringLiteral(":/assets/cache"));
  std::optional<RespStockIndex> reply;
  if (file.open(QIODevice::ReadOnly)) reply = respStockIndexFromJson(file.readAll());
  if (!reply) {
    state.SkipWithError("the shipped universe does not decode");
    return;
  }
  SplashState splash;
  UniverseBuilder::build(splash, std::move(reply->data));
  QWidget window;
  const BenchRoute route;
  window.resize(1366, 720);
  auto* page = new MarketPage(&window, new MarketLogic(new MarketState(), &splash, MarketServices{}));
  page->setGeometry(window.rect());
  window.show();
  QCoreApplication::processEvents();
  bool us = false;
  for (auto _ : state) {
    us = !us;
    page->logic()->onChooseMarket(us ? 2 : 0);
    page->list()->viewport()->repaint();
  }
  state.counters["us_rows"] = double(splash.usStockListMaps.size());
  state.counters["hs_rows"] = double(splash.hsStockListMaps.size());
}
BENCHMARK(BM_MarketSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace market_list_quotes_bench
