// Cost of the checks an order form runs on every keystroke and every step:
// the price-step lookup of a kept ladder and a full buy and sell check.

#include <benchmark/benchmark.h>

#include "pages/trade/pc/trade_stock/manager/buy_manager.h"
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"

namespace order_checks_bench {
namespace {

// 20 entries, 0 to 2000 in steps of 100, each with its own tick.
QString twentyEntryLadder() {
  QStringList entries;
  for (int i = 0; i < 20; ++i)
    entries << QStringLiteral("%1,%2,%3").arg(i * 100).arg((i + 1) * 100).arg(0.001 * (i + 1));
  return entries.join(QLatin1Char(';'));
}

MinChangeInfo sampleRules() {
  MinChangeInfo rules;
  rules.isTradeTime = 1;
  rules.maxNum = 100000000;
  rules.minUnitStr = twentyEntryLadder();
  rules.ladder = TickLadder(rules.minUnitStr);
  return rules;
}

void BM_TickLookup(benchmark::State& state) {
  const MinChangeInfo rules = sampleRules();
  double price = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(rules.tick(price));
    price = price < 2100 ? price + 7.3 : 0;  // every entry, and past the last
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TickLookup);

CheckInput passingOrder(const MinChangeInfo& rules) {
  CheckInput input;
  input.rules = &rules;
  input.priceText = QStringLiteral("368.40");
  input.numText = QStringLiteral("12,000");
  input.canBuyCount = 50000;
  input.availableCount = 50000;
  return input;
}

void BM_BuyOrderCheck(benchmark::State& state) {
  const MinChangeInfo rules = sampleRules();
  const CheckInput input = passingOrder(rules);
  for (auto _ : state) benchmark::DoNotOptimize(BuyManager::buyOrderJudge(input, false));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuyOrderCheck);

void BM_SellOrderCheck(benchmark::State& state) {
  const MinChangeInfo rules = sampleRules();
  const CheckInput input = passingOrder(rules);
  for (auto _ : state) benchmark::DoNotOptimize(SellManager::sellOrderJudge(input, false));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SellOrderCheck);

}  // namespace
}  // namespace order_checks_bench
