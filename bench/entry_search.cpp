// One suggestion computation of the order forms' security field over the
// whole shipped universe (about 31,000 entries): the three walks for a
// one-letter text (thousands of hits) and the list handed to the card's model.
#include "pages/main/stock_search.h"
#include "pages/main/suggestion_list_model.h"
#include "pages/splash/splash_assets.h"
#include "pages/splash/splash_state.h"
#include "pages/splash/universe_builder.h"
#include "services/bean/market/resp_stock_index.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace entry_search_bench {
namespace {

SplashState& shippedSplash() {
  static SplashState splash = [] {
    SplashAssets::ensureRegistered();
    QFile file(QStringLiteral(":/assets/cache"));
    SplashState s;
    if (!file.open(QIODevice::ReadOnly)) return s;
    if (std::optional<RespStockIndex> reply = respStockIndexFromJson(file.readAll()))
      UniverseBuilder::build(s, std::move(reply->data));
    return s;
  }();
  return splash;
}

void BM_EntrySuggestions(benchmark::State& state, const char* text) {
  SplashState& splash = shippedSplash();
  if (splash.stockListMaps.size() < 30000) {
    state.SkipWithError("the shipped universe did not load");
    return;
  }
  StockSearch search(&splash.stockListMaps, [](QObject*, const QString&, auto) {});
  SuggestionListModel model;
  const QString typed = QString::fromUtf8(text);
  search.localMatches(typed);  // the lower-cased index is built once per universe
  qsizetype hits = 0;
  for (auto _ : state) {
    const QList<StockRef> list = search.localMatches(typed);
    model.setSuggestions(list);
    hits = list.size();
  }
  state.counters["hits"] = double(hits);
}
BENCHMARK_CAPTURE(BM_EntrySuggestions, digit, "6")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntrySuggestions, letter, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EntrySuggestions, no_match, "quarry")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace entry_search_bench
