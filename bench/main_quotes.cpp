// The main window's quote handler: index bar and real-time profit and loss
// (each position's figures, the unit totals and the wallet) for a stream of
// quotes, half of them for held codes and half for codes nobody holds, with
// prices moving at the third decimal. No event bus, no widgets.
#include "pages/main/main_logic.h"
#include "services/bean/position/resp_stock_position_list.h"
#include "services/bean/socket/ys_hq_info.h"
#include "services/bean/trade/resp_unit_asset.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace main_quotes_bench {
namespace {

constexpr int kPositions = 200;
constexpr int kQuotes = 1 << 16;

class QuietMainLogic final : public MainLogic {
 public:
  QuietMainLogic() : MainLogic(new MainState(), MainSockets{}, MainDialogs{}) {}
  void onInit() override {}
};

QString heldCode(int i) { return QStringLiteral("%1_XHKG").arg(i, 5, 10, QLatin1Char('0')); }
QString unheldCode(int i) { return QStringLiteral("%1_XSHE").arg(300000 + i); }

struct Account {
  SplashState splash;
  QuietMainLogic logic;

  Account() {
    for (const auto& [name, value] : {std::pair{"RATE_CNH_HKD_STOCK_SELL", "1.0795"},
                                      {"RATE_USD_HKD_STOCK_SELL", "7.7856"},
                                      {"RATE_USD_HKD_STOCK_BUY", "7.8123"},
                                      {"RATE_CNY_HKD_STOCK_SELL", "1.0788"},
                                      {"RATE_CNY_HKD_STOCK_BUY", "1.0871"}})
      splash.rateMaps.putIfAbsent(QString::fromLatin1(name),
                                  RateInfo{QString::fromLatin1(name), QString::fromLatin1(value)});
    for (const char* code : {"000001_XSHG", "399001_XSHE", "000300_XSHG"}) {
      auto index = std::make_shared<StockInfo>(QString::fromLatin1(code).left(6), 1, QString::fromLatin1(code),
                                               QStringLiteral("101"), QStringLiteral("指数"), 3);
      splash.stockIndexListMaps.putIfAbsent(index->innerCode, index);
      logic.state()->indexBarList.append(index);
    }
    logic.setSplashState(&splash);
    RespUnitAsset units;
    for (const auto& [id, currency] : {std::pair{0, "HKD"}, {1001, "HKD"}, {1002, "CNH"}, {1003, "USD"}}) {
      UnitAssetInfo u = UnitAssetInfo::fromEmpty(QString::fromLatin1(currency));
      u.unitid = id;
      u.realcash = 100000;
      units.data.append(u);
    }
    logic.applyUnitAsset(units);
    // Mostly HKD, some mainland and US holdings, every fifth one short.
    RespStockPositionList positions;
    static const char* const currencies[] = {"HKD", "HKD", "CNY", "USD"};
    for (int i = 0; i < kPositions; ++i) {
      StockPositionInfo p;
      p.innerCode = heldCode(i);
      p.currency = QString::fromLatin1(currencies[i % 4]);
      p.type = i % 4 == 2 ? 3 : i % 4 == 3 ? 2 : 1;
      p.openType = i % 5 == 0 ? 2 : 1;
      p.holdCount = 100 + i;
      p.beginCount = p.holdCount;
      p.avgPrice = 10 + i * 0.5;
      p.currentPrice = p.avgPrice;
      p.lastprice = p.avgPrice;
      p.marginRate = 0.5;
      p.stockType = i % 10 == 0 ? 4 : 1;
      positions.data.append(p);
    }
    logic.applyPositionList(positions, false);
  }
};

// Quotes for held and unheld codes in equal shares, drawn at random; each
// code's price walks by a few thousandths per quote.
std::vector<YsHqInfo> quoteStream() {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(0, 2 * kPositions - 1);
  std::uniform_int_distribution<int> step(-5, 5);
  std::vector<double> prices(2 * kPositions);
  for (int i = 0; i < 2 * kPositions; ++i) prices[size_t(i)] = 10 + (i % kPositions) * 0.5;
  std::vector<YsHqInfo> out(kQuotes);
  for (YsHqInfo& q : out) {
    const int i = pick(random);
    double& price = prices[size_t(i)];
    price = std::max(0.001, price + step(random) * 0.001);
    q.contractNo1 = i < kPositions ? heldCode(i) : unheldCode(i - kPositions);
    q.qLastPrice = price;
    q.qChangeValue = price - 10;
    q.qChangeRate = (price - 10) / 10 * 100;
  }
  return out;
}

void BM_MainQuoteHandler(benchmark::State& state) {
  Account account;
  const std::vector<YsHqInfo> quotes = quoteStream();
  size_t next = 0;
  for (auto _ : state) {
    account.logic.onMarket(quotes[next]);
    next = (next + 1) % quotes.size();
  }
  benchmark::DoNotOptimize(account.logic.state()->stockUnitAssetInfoWallet.totalValue);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MainQuoteHandler);

}  // namespace
}  // namespace main_quotes_bench
