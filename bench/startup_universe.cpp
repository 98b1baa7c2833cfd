// Building the stock universe at start: decoding the shipped 30,000-entry
// reply, filing it into the splash state's maps and computing the pinyin
// search keys. The first build of a process is measured in fresh processes,
// as the customer meets it; the others rebuild on the warm heap of the
// iterations before.
#include "cpu_time.h"
#include "fresh_process.h"
#include "pages/splash/splash_assets.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "pages/splash/universe_builder.h"
#include "services/api/market_api.h"
#include "services/bean/market/resp_stock_index.h"
#include "utils/common/background_job.h"
#include "utils/pinyin/pinyin_key.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace startup_universe_bench {
namespace {

double processCpuMs() { return double(CpuTime::processNs()) / 1e6; }

double minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_minflt);
}

// The client's first start, from the stored universe's read to the maps in
// the splash state: the shipped copy read and decoded on a worker as the
// universe loader's first delivery (no cache file yet), then filed by the
// splash's controller as at start-up.
FreshProcess::Figures firstUniverseBuild() {
  QElapsedTimer wall;
  double decodedMs = 0;
  SplashLoaders loaders;
  loaders.stockIndex = [&wall, &decodedMs](QObject* context, auto done, auto) {
    BackgroundJob::run(
        context, [] { return MarketApi::readStoredUniverse(QString()); },
        [&wall, &decodedMs, done](std::optional<RespStockIndex>&& stored) {
          decodedMs = wall.nsecsElapsed() / 1e6;
          if (stored) done(std::move(*stored));
        });
  };
  SplashLogic splash(new SplashState(), std::move(loaders));
  const double cpuBefore = processCpuMs();
  const double faultsBefore = minorFaults();
  wall.start();
  splash.getStockData();
  while (!splash.state()->stocksLoaded && wall.elapsed() < 60'000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double wallMs = wall.nsecsElapsed() / 1e6;
  if (!splash.state()->stocksLoaded) return {};
  return {{QStringLiteral("wall_ms"), wallMs},
          {QStringLiteral("cpu_ms"), processCpuMs() - cpuBefore},
          {QStringLiteral("decoded_ms"), decodedMs},
          {QStringLiteral("page_faults"), minorFaults() - faultsBefore},
          {QStringLiteral("securities"), double(splash.state()->stockListMaps.size())}};
}
const bool firstUniverseBuildAdded = FreshProcess::add("first_universe_build", firstUniverseBuild);

// Each iteration a fresh process; the iteration time is its wall time from
// the read to the filed maps, the counters the rest of its figures.
void BM_FirstUniverseBuild(benchmark::State& state) {
  FreshProcess::measure(state, "first_universe_build", QStringLiteral("wall_ms"));
}
BENCHMARK(BM_FirstUniverseBuild)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
