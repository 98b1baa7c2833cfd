// The order book next to the stock chart taking a stream of quotes: ten
// levels whose prices move at the last decimal and whose quantities cross
// the unit thresholds. A quote must cost no allocation (counted here by
// replacing the global allocator) and well under 5 µs.
#include "widgets/market/qd_stock_gear_market.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_OrderBookQuote(benchmark::State& state) {
  GearBook book;
  book.preClosePrice = 320.0;
  book.decimalDigits = 3;
  book.sellPrices = {320.2, 320.4, 320.6, 320.8, 321.0};
  book.buyPrices = {320.0, 319.8, 319.6, 319.4, 319.2};
  book.sellQuantities = {800, 2000, 150000, 5600, 3400000};
  book.buyQuantities = {12000, 3400, 1500000, 100, 250000000};
  QDStockGearMarket view(book);
  long quotes = 0;
  const long before = allocations.load();
  for (auto _ : state) {
    const double step = 0.001 * (quotes % 7) - 0.003;
    for (int i = 0; i < GearBook::kLevels; ++i) {
      book.sellPrices[i] += step;
      book.buyPrices[i] -= step;
      book.sellQuantities[i] += 100 * (quotes % 3);
      book.buyQuantities[i] += 100 * (quotes % 5);
    }
    view.setBook(book);
    benchmark::DoNotOptimize(view.rows()[0].price.constData());
    ++quotes;
  }
  const long made = allocations.load() - before;
  state.counters["allocations_per_quote"] = benchmark::Counter(double(made) / double(quotes ? quotes : 1));
  if (made != 0) state.SkipWithError("a quote allocated");
}
BENCHMARK(BM_OrderBookQuote);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
