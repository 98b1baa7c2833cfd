// Cost of recomputing every indicator of a candle list, which happens on
// every live quote that touches a chart.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "kline_chart/jw_data_util.h"

namespace chart_indicators_bench {
namespace {

// A fixed seed makes calls with the same count return the same candles, so the figures of
// different runs compare. Each step takes back 5% of the distance to 50 and adds a move from -1 up
// to 1, which keeps the price between 30 and 70 however long the list: at 70 the pull is -1, which
// cancels the largest rise.
QList<KLineInfo> walk(int count) {
  uint64_t state = 42;
  auto uniform = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The top 53 bits fit a double's precision exactly, so the result runs from 0 up to, but not
    // including, 1.
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  };
  QList<KLineInfo> list(count);
  double price = 50;
  for (KLineInfo& k : list) {
    k.open = price;
    price += 0.05 * (50 - price) + (uniform() - 0.5) * 2;
    k.close = price;
    // Measured from both open and close, so high is never below either of them and low never
    // above.
    k.high = std::max(k.open, price) + uniform() * 0.3;
    k.low = std::min(k.open, price) - uniform() * 0.3;
  }
  return list;
}

void BM_Calculate(benchmark::State& state) {
  QList<KLineInfo> list = walk(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    JWDataUtil::calculate(list);
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // Inverted, the rate becomes seconds per candle: 5,000 candles in 50 us give 1e-8, which is 10
  // ns.
  state.counters["ns_per_candle"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Calculate)->Arg(500)->Arg(10000);

// The same values by the seven separate passes, for comparison.
void BM_CalculateSeparatePasses(benchmark::State& state) {
  QList<KLineInfo> list = walk(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    JWDataUtil::calcMA(list);
    JWDataUtil::calcEMA(list);
    JWDataUtil::calcBOLL(list);
    JWDataUtil::calcMACD(list);
    JWDataUtil::calcRSI(list);
    JWDataUtil::calcKDJ(list);
    JWDataUtil::calcROC(list);
    benchmark::DoNotOptimize(list.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_candle"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CalculateSeparatePasses)->Arg(10000);

void BM_CalcMinuteRSI(benchmark::State& state) {
  const QList<KLineInfo> candles = walk(static_cast<int>(state.range(0)));
  QList<MinuteInfo> points(candles.size());
  // Only the price is filled in, from the closes of the same walk.
  for (qsizetype i = 0; i < points.size(); ++i) points[i].price = candles[i].close;
  for (auto _ : state) {
    JWDataUtil::calcMinuteRSI(points);
    benchmark::DoNotOptimize(points.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalcMinuteRSI)->Arg(242);

}  // namespace
}  // namespace chart_indicators_bench
