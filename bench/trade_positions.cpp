// The positions list under quotes: 500 positions, quotes for held and as
// many unheld codes with prices moving at the third decimal, each through
// the main window's quote handler and the positions model's dirty marking
// (no widgets, no event loop); and one flush with every row dirty, which
// must format nothing.
#include "pages/main/main_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_logic.h"
#include "pages/trade/pc/trade_stock/trade_position/trade_position_model.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/socket/ys_hq_info.h"
#include "services/bean/trade/resp_unit_asset.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace trade_positions_bench {
namespace {

// Drives held and unheld quotes through the main controller into a positions model, then times the
// model's flush separately. PositionsList wires the controllers and the model together and loads
// units and positions, and both benchmarks start from a fresh one. The quote loop only gathers
// dirty marks, while the flush loop sets them itself before each timed call.
constexpr int kPositions = 500;
constexpr int kQuotes = 1 << 16;

class BenchMainLogic final : public MainLogic {
 public:
  BenchMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  // Replaces the base class's start-up step with nothing, as this controller is built with empty
  // sockets and dialogs.
  void onInit() override {}
};

// Pads to five digits, so 7 gives 00007_XHKG and left(5) below recovers the contract number.
QString heldCode(int i) { return QStringLiteral("%1_XHKG").arg(i, 5, 10, QLatin1Char('0')); }
QString unheldCode(int i) { return QStringLiteral("%1_XSHE").arg(300000 + i); }

// Member order matters: each member is handed pointers to ones declared above it, and destruction
// runs in reverse.
struct PositionsList {
  SplashState splash;
  BenchMainLogic main;
  TradePositionLogic logic{&main, TradeListServices{}};
  TradePositionModel model{&logic, &main};

  PositionsList() {
    main.setSplashState(&splash);
    RespUnitAsset units;
    for (const auto& [id, currency] : {std::pair{0, "HKD"}, {1001, "HKD"}, {1002, "CNH"}, {1003, "USD"}}) {
      UnitAssetInfo u = UnitAssetInfo::fromEmpty(QString::fromLatin1(currency));
      u.unitid = id;
      units.data.append(u);
    }
    main.applyUnitAsset(units);
    RespStockPositionList positions;
    for (int i = 0; i < kPositions; ++i) {
      StockPositionInfo p;
      p.no = QString::number(i);
      p.innerCode = heldCode(i);
      p.contractNo = p.innerCode.left(5);
      p.currency = QStringLiteral("HKD");
      p.type = 1;
      p.openType = i % 5 == 0 ? 2 : 1;
      p.holdCount = 100 + i;
      p.avgPrice = 10 + i * 0.5;
      // Each position starts at its cost, the price from which quoteStream also starts that code.
      p.currentPrice = p.avgPrice;
      positions.data.append(p);
    }
    main.applyPositionList(positions, false);
    // Comes last because it filters the positions applied just above.
    logic.filterPositionList();
  }
};

// A random walk per code with a fixed seed, so runs see the same stream. Picks 0 to 499 are held
// codes and 500 to 999 unheld: pick 507 becomes 300007_XSHE and starts at 13.5, like held code 7.
std::vector<YsHqInfo> quoteStream() {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pick(0, 2 * kPositions - 1);
  std::uniform_int_distribution<int> step(-5, 5);
  std::vector<double> prices(2 * kPositions);
  for (int i = 0; i < 2 * kPositions; ++i) prices[size_t(i)] = 10 + (i % kPositions) * 0.5;
  std::vector<YsHqInfo> out(kQuotes);
  for (YsHqInfo& q : out) {
    const int i = pick(random);
    double& price = prices[size_t(i)];
    // The floor keeps a walk of downward steps from reaching zero or a negative price.
    price = std::max(0.001, price + step(random) * 0.001);
    q.contractNo1 = i < kPositions ? heldCode(i) : unheldCode(i - kPositions);
    q.qLastPrice = price;
  }
  return out;
}

// Nothing in the loop flushes, so marks pile up and later quotes often hit rows already marked.
void BM_QuotesIntoThePositionsModel(benchmark::State& state) {
  PositionsList list;
  const std::vector<YsHqInfo> quotes = quoteStream();
  size_t next = 0;
  for (auto _ : state) {
    list.main.onMarket(quotes[next]);
    next = (next + 1) % quotes.size();
  }
  benchmark::DoNotOptimize(list.model.dirtyCount());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuotesIntoThePositionsModel);

void BM_FlushEveryRowDirty(benchmark::State& state) {
  PositionsList list;
  const QStringList every = list.logic.state()->positionList;
  for (auto _ : state) {
    // A flush uses up the marks, so they are set again each round, outside the timing.
    state.PauseTiming();
    list.model.markDirty(every);
    state.ResumeTiming();
    list.model.flush();
  }
  state.counters["formatted"] = list.model.rowFormatted(0) ? 1 : 0;
}
BENCHMARK(BM_FlushEveryRowDirty)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trade_positions_bench
