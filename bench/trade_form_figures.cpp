// The buy form's controller without widgets: the recompute of one price
// keystroke (affordable quantity and margin), and its quote handling for
// the chosen security (copied into the record, a rebuild asked) and for
// another code (turned away by the code comparison).
#include "pages/main/main_state.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace trade_form_figures_bench {
namespace {

// Times a price keystroke and two kinds of quote on a buy form that its set-up has already brought
// to a chosen security with a typed quantity. Each benchmark builds its own BenchForm, so no state
// passes between them. The services are lambdas that answer inside the call or not at all, so the
// loops measure only work done in the controller's own call.
const QString kChosen = QStringLiteral("00700_XHKG");

// The service lambdas capture this, so a form must stay where it was built.
struct BenchForm {
  MainState main;
  StockRef stock = std::make_shared<StockInfo>(QStringLiteral("00700"), 700, kChosen, QStringLiteral("103"),
                                               QStringLiteral("海港科技"), 1);
  TradeBuyLogic* logic = nullptr;

  BenchForm() {
    // Filled in before clickStock, so nothing worked out during set-up sees an empty wallet.
    main.stockUnitAssetInfoWallet.fycash = 987654.3;
    TradeFormServices s;
    s.universe = [this](const QString& code) { return code == kChosen ? stock : StockRef(); };
    s.getMinChange = [](QObject*, qint64, std::function<void(const MinChangeInfo&)> ok,
                        std::function<void(const BaseResponse&)>) {
      MinChangeInfo rules;
      rules.currency = QStringLiteral("HKD");
      rules.handsnum = 100;
      rules.minValue = 100;
      rules.maxvalue = 1000000;
      rules.marginRate = 0.125;
      ok(rules);
    };
    // Calls neither callback, so quotes come only from handleMarket.
    s.getStockTick = [](QObject*, const QString&, int, MarketApi::Callback<RespStockTick>, MarketApi::ErrorCallback) {};
    s.mainState = [this] { return &main; };
    s.buyRate = [](const QString&) { return 1.0; };
    logic = new TradeBuyLogic(new TradeBuyState(), std::move(s));
    logic->clickStock(kChosen);
    // The quantity goes in after the security is chosen, and its text carries a grouping comma.
    logic->state()->tradeNumVC->setText(QStringLiteral("1,200"));
  }
  // Runs before the members are destroyed, so the controller goes while main and stock still
  // exist.
  ~BenchForm() { delete logic; }
};

// Five levels a side, 0.2 apart: at 368 the bids run from 367.8 down to 367.0 and the asks from
// 368.2 up to 369.0.
YsHqInfo benchFormQuote(const QString& code, double price) {
  YsHqInfo q;
  q.contractNo1 = code;
  q.qPreClosingPrice = 368;
  q.qLastPrice = price;
  q.qChangeValue = price - 368;
  q.qBidPrice = {price - 0.2, price - 0.4, price - 0.6, price - 0.8, price - 1.0};
  q.qBidQty = {100, 200, 300, 400, 500};
  q.qAskPrice = {price + 0.2, price + 0.4, price + 0.6, price + 0.8, price + 1.0};
  q.qAskQty = {100, 200, 300, 400, 500};
  return q;
}

// Neighbouring texts differ, also at the wrap from 369 to 368.4, so every setText changes the
// field; 368.4 and 368.40 differ as text but not as a number.
void BM_BuyFormPriceKeystroke(benchmark::State& state) {
  BenchForm form;
  const QStringList prices = {QStringLiteral("368.4"), QStringLiteral("368.40"), QStringLiteral("368.6"),
                              QStringLiteral("369")};
  qsizetype next = 0;
  for (auto _ : state) {
    form.logic->state()->tradePriceVC->setText(prices[next]);
    next = (next + 1) % prices.size();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["canBuy"] = double(form.logic->state()->canBuyCount);
}
BENCHMARK(BM_BuyFormPriceKeystroke);

void BM_BuyFormQuoteOfItsSecurity(benchmark::State& state) {
  BenchForm form;
  std::vector<YsHqInfo> quotes;
  // Prices run from 368.0 to 369.6 in nine steps. Entry 63 is again 368.0, so the wrap to entry 0
  // repeats a price once per round.
  for (int i = 0; i < 64; ++i) quotes.push_back(benchFormQuote(kChosen, 368 + (i % 9) * 0.2));
  size_t next = 0;
  for (auto _ : state) {
    form.logic->handleMarket(quotes[next]);
    next = (next + 1) % quotes.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuyFormQuoteOfItsSecurity);

void BM_BuyFormQuoteOfAnotherCode(benchmark::State& state) {
  BenchForm form;
  const YsHqInfo other = benchFormQuote(QStringLiteral("00005_XHKG"), 60);
  for (auto _ : state) {
    form.logic->handleMarket(other);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BuyFormQuoteOfAnotherCode);

}  // namespace
}  // namespace trade_form_figures_bench
