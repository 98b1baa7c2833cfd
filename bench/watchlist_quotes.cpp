// The watchlist under a stream of quotes: the controller's quote handler
// (one look-up, the fifteen-field copy into every entry of the code, the
// dirty marks of both lists) over 500 entries with the page and one side
// list bound; and `sortByRule` over 500 entries.
#include "bench_route.h"
#include "pages/optional/optional_list_view.h"
#include "pages/optional/optional_logic.h"
#include "pages/optional/optional_page.h"
#include "pages/optional/optional_sort.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/socket/ys_hq_info.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include <random>
#include <vector>

namespace watchlist_quotes_bench {
namespace {

// Times a quote's way through the watchlist controller while two widgets are bound to it, and the
// sort on a bare controller. WatchUniverse supplies the known securities, watchServices answers
// the list request with the first half of them, and watchStream draws quotes from the whole. In
// both benchmarks getOptionalList must run before the loop, since it is what fills the watchlist.
constexpr int kEntries = 500;
constexpr int kStream = 1 << 16;

QString watchCode(int i) { return QStringLiteral("%1_XSHG").arg(600000 + i); }

// Holds 1,000 securities, twice the watchlist. Controllers keep a pointer to splash, so the
// universe is declared first in each benchmark and destroyed last.
struct WatchUniverse {
  SplashState splash;
  WatchUniverse() {
    for (int i = 0; i < 2 * kEntries; ++i) {
      auto s = std::make_shared<StockInfo>(watchCode(i).left(6), i + 1, watchCode(i), QStringLiteral("101"),
                                           QStringLiteral("证券%1").arg(i), 3);
      splash.stockListMaps.putIfAbsent(s->innerCode, s);
    }
  }
};

// A controller whose watchlist holds the first 500 codes of the universe.
OptionalServices watchServices() {
  OptionalServices s;
  // Answers before returning, so the reply has been delivered by the time the request call ends.
  s.getOptionalStockList = [](QObject*, MarketApi::Callback<RespOptionalList> done) {
    OptionalList group;
    group.type = OptionalList::kStocks;
    for (int i = 0; i < kEntries; ++i) {
      OptionalInfo info;
      info.innerCode = watchCode(i);
      info.type = 3;
      info.lastPrice = 10 + i * 0.01;
      // Only seven values, -3 to 3, over 500 entries, so ordering by them meets many ties.
      info.riseNum = (i % 7) - 3;
      info.risePercent = info.riseNum / 10;
      group.list.append(info);
    }
    RespOptionalList reply;
    reply.data = {group};
    done(reply);
  };
  return s;
}

YsHqInfo watchQuote(const QString& code, double price, qint64 volume) {
  YsHqInfo q;
  q.contractNo1 = code;
  q.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:31:00.000");
  q.qPreClosingPrice = 10;
  q.qLastPrice = price;
  q.qChangeValue = price - 10;
  // The change in percent of the previous close of 10: a price of 10.05 gives 0.5.
  q.qChangeRate = (price - 10) * 10;
  q.qBidPrice = {price - 0.01, price - 0.02, price - 0.03, price - 0.04, price - 0.05};
  q.qBidQty = {100, 200, 300, 400, 500};
  q.qAskPrice = {price + 0.01, price + 0.02, price + 0.03, price + 0.04, price + 0.05};
  q.qAskQty = {100, 200, 300, 400, 500};
  q.qTotalQty = volume;
  return q;
}

// Listed and unlisted codes in equal shares.
std::vector<YsHqInfo> watchStream() {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> pick(0, 2 * kEntries - 1);
  std::uniform_int_distribution<int> step(-5, 5);
  std::vector<YsHqInfo> out;
  out.reserve(kStream);
  // Prices stay between 9.95 and 10.05, so they often repeat; the running number n as volume still
  // makes each quote of the stream differ from the others.
  for (int n = 0; n < kStream; ++n) out.push_back(watchQuote(watchCode(pick(random)), 10 + step(random) * 0.01, n));
  return out;
}

void BM_WatchlistQuoteHandler(benchmark::State& state) {
  WatchUniverse universe;
  QWidget window;
  const BenchRoute route;
  window.resize(1600, 720);
  auto* page = new OptionalPage(&window, new OptionalLogic(new OptionalState(), &universe.splash, watchServices()));
  page->setGeometry(0, 0, 1300, 720);
  // Takes the page's controller instead of one of its own, so a single handleMarket call serves
  // both lists.
  auto* side = new OptionalListView(273, {}, {}, &window, page->logic());
  side->setGeometry(1310, 0, 273, 720);
  window.show();
  page->logic()->getOptionalList();
  // Lets the events queued by showing and loading run before timing starts. The loop itself
  // processes no events, so work the handler leaves to the event loop is not measured.
  QCoreApplication::processEvents();
  OptionalLogic* logic = page->logic();
  const std::vector<YsHqInfo> quotes = watchStream();
  size_t next = 0;
  for (auto _ : state) {
    logic->handleMarket(quotes[next]);
    next = (next + 1) % quotes.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["entries"] = double(logic->state()->totalCount);
}
BENCHMARK(BM_WatchlistQuoteHandler);

void BM_WatchlistSortByRule(benchmark::State& state) {
  WatchUniverse universe;
  OptionalLogic logic(new OptionalState(), &universe.splash, watchServices());
  logic.getOptionalList();
  OptionalState& s = *logic.state();
  int rule = 3;
  for (auto _ : state) {
    s.sortRule = rule;
    sortByRule(s);
    // Runs 3, 4 and so on to 30, then 0, 1, 2 and 3 again, so over many iterations the time is a
    // mean over 31 rule numbers.
    rule = rule == 30 ? 0 : rule + 1;
  }
  state.counters["entries"] = double(s.stockAllListMaps.size());
}
BENCHMARK(BM_WatchlistSortByRule)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace watchlist_quotes_bench
