// The account overview's refresh from the main window's state: every figure
// of the wallet and the three currency columns changed (texts set, shrinking
// figures fitted), and a refresh where nothing changed (no text set). The
// view is built offscreen under a route of its own; no event loop runs between refreshes.
#include "bench_route.h"
#include "pages/main/main_logic.h"
#include "pages/mine/pc/account/my_account_page.h"

#include <benchmark/benchmark.h>

namespace mine_overview_bench {
namespace {

class QuietMainLogic final : public MainLogic {
 public:
  QuietMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  void onInit() override {}
};

void fill(UnitAssetInfo& unit, double base) {
  unit.currentCash = base * 10;
  unit.fycash = base * 8;
  unit.totalValue = base * 6;
  unit.totalValuecy = base * 0.5;
  unit.wccash = base * 2.5;
  unit.wtbzj = base * 0.2;
  unit.levelnum = 1;
  unit.holdyk = base * 0.3 - 500;
  unit.todayyk = -base * 0.1;
  unit.totalyk = base * 0.05;
  unit.netIncome = base * 9;
  unit.totalTransfercash = base;
  unit.riskRate = 0.25 + base * 1e-7;
}

struct Overview {
  QWidget window;
  const BenchRoute route;
  MainLogic* main;
  MyAccountPage* page;

  Overview() {
    main = ControllerRegistry::put<MainLogic>(new QuietMainLogic());
    MainState& s = *main->state();
    s.loginType = kStockLoggedIn;
    s.dbUser.userId = 46;
    page = new MyAccountPage(&window);
    page->setFixedSize(960, 520);
    window.show();
    page->refreshUser();
  }

  void change(double base) {
    MainState& s = *main->state();
    fill(s.stockUnitAssetInfoWallet, base);
    fill(s.stockUnitAssetInfoHKD, base + 1);
    fill(s.stockUnitAssetInfoCNH, base + 2);
    fill(s.stockUnitAssetInfoUSD, base + 3);
  }
};

void BM_OverviewRefreshEveryFigureChanged(benchmark::State& state) {
  Overview o;
  double base = 123456.78;
  int changed = 0;
  for (auto _ : state) {
    base += 1.01;
    o.change(base);
    changed = o.page->refreshUnits();
  }
  state.counters["textsSet"] = changed;
}
BENCHMARK(BM_OverviewRefreshEveryFigureChanged);

void BM_OverviewRefreshNothingChanged(benchmark::State& state) {
  Overview o;
  o.change(98765.43);
  o.page->refreshUnits();
  int changed = 0;
  for (auto _ : state) changed += o.page->refreshUnits();
  state.counters["textsSet"] = changed;
}
BENCHMARK(BM_OverviewRefreshNothingChanged);

}  // namespace
}  // namespace mine_overview_bench
