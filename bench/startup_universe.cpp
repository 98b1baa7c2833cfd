// Building the stock universe at start: decoding the shipped 30,000-entry
// reply, filing it into the splash state's maps and computing the pinyin
// search keys.
#include "pages/splash/splash_assets.h"
#include "pages/splash/splash_state.h"
#include "pages/splash/universe_builder.h"
#include "services/bean/market/resp_stock_index.h"
#include "utils/pinyin/pinyin_key.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace startup_universe_bench {
namespace {

QByteArray shippedUniverse() {
  SplashAssets::ensureRegistered();
  QFile file(QStringLiteral(":/assets/cache"));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void BM_BuildUniverse(benchmark::State& state) {
  const QByteArray json = shippedUniverse();
  for (auto _ : state) {
    std::optional<RespStockIndex> reply = respStockIndexFromJson(json);
    if (!reply) {
      state.SkipWithError("the shipped universe does not decode");
      return;
    }
    SplashState splash;
    UniverseBuilder::build(splash, std::move(reply->data));
    benchmark::DoNotOptimize(splash.stockListMaps.size());
  }
}
BENCHMARK(BM_BuildUniverse)->Unit(benchmark::kMillisecond);

// The decoding alone, to tell its share from the building's.
void BM_DecodeUniverse(benchmark::State& state) {
  const QByteArray json = shippedUniverse();
  for (auto _ : state) benchmark::DoNotOptimize(respStockIndexFromJson(json));
}
BENCHMARK(BM_DecodeUniverse)->Unit(benchmark::kMillisecond);

// The cache text of a delivered universe, made from the reply's JSON on the
// file worker, off the GUI thread.
void BM_UniverseCacheText(benchmark::State& state) {
  const QJsonObject reply = QJsonDocument::fromJson(shippedUniverse()).object();
  for (auto _ : state) {
    const std::optional<RespStockIndex> copy = RespStockIndex::fromJson(reply);
    benchmark::DoNotOptimize(copy ? respStockIndexToJson(*copy).toUtf8() : QByteArray());
  }
}
BENCHMARK(BM_UniverseCacheText)->Unit(benchmark::kMillisecond);

void BM_PinyinKey(benchmark::State& state) {
  const QString name = QStringLiteral("重庆长江银行股份");
  for (auto _ : state) benchmark::DoNotOptimize(PinyinKey::of(name));
}
BENCHMARK(BM_PinyinKey);

}  // namespace
}  // namespace startup_universe_bench
