// The trade page's controller under a stream of quotes, without widgets:
// quotes of the chosen security on a 200-candle tab (live copy, a merge into
// the newest candle or, once a minute of quote time, a new candle, the
// newest candle's indicators, one rebuild request), and quotes of other
// codes, which are turned away by the code comparison. The chosen security's
// quotes run without TZ, as desktop sessions do (named so).
#include "pages/stock/stock_chart_pipeline.h"
#include "pages/trade/pc/trade_logic.h"
#include "services/bean/common/base_response.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/scoped_time_zone.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <vector>

namespace trade_page_quotes_bench {
namespace {

constexpr int kCandles = 200;
const QString kChosen = QStringLiteral("600000_XSHG");

// 200 one-minute candles ending at 10:00 of 2024-03-05, newest first as the server sends them.
RespStockKLine benchCandles() {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  const QDateTime end = QDateTime::fromString(QStringLiteral("20240305100000"), QStringLiteral("yyyyMMddHHmmss"));
  for (int i = 0; i < kCandles; ++i) {
    const double close = 10 + (i % 13) * 0.01;
    reply.data.append(KLineStrInfo{QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                                       .arg(close)
                                       .arg(close + 0.05)
                                       .arg(close - 0.05)
                                       .arg(close)
                                       .arg(1000 + i)
                                       .arg(end.addSecs(-60LL * i).toString(QStringLiteral("yyyyMMddHHmmss")))});
  }
  return reply;
}

// Every request answered at once: the sessions, the 200 candles, no snapshot.
TradeServices benchServices() {
  TradeServices s;
  s.getStockTick = [](QObject*, const QString&, int, MarketApi::Callback<RespStockTick>, MarketApi::ErrorCallback) {};
  s.addSingleRoutingKey = [](const QString&) {};
  s.chart.getTradeTime = [](QObject*, const ReqTradeTime&, MarketApi::Callback<BaseResponse> done) {
    done(BaseResponse(QStringLiteral("0"), QString(), QStringLiteral("00:00-23:59")));
  };
  s.chart.getKLineData = [](QObject*, const ReqStockKLine&, MarketApi::Callback<RespStockKLine> ok,
                            MarketApi::ErrorCallback) { ok(benchCandles()); };
  s.chart.getMinuteData = [](QObject*, const ReqStockMinute&, MarketApi::Callback<RespStockMinute>,
                             MarketApi::ErrorCallback) {};
  return s;
}

YsHqInfo benchQuote(const QString& code, double price,
                    const QString& time = QStringLiteral("2024-03-05 10:00:30.000")) {
  YsHqInfo q;
  q.contractNo1 = code;
  q.tAPIDTSTAMP = time;
  q.qPreClosingPrice = 10;
  q.qLastPrice = price;
  q.qChangeValue = price - 10;
  q.qChangeRate = (price - 10) * 10;
  q.qBidPrice = {price - 0.01, price - 0.02, price - 0.03, price - 0.04, price - 0.05};
  q.qBidQty = {100, 200, 300, 400, 500};
  q.qAskPrice = {price + 0.01, price + 0.02, price + 0.03, price + 0.04, price + 0.05};
  q.qAskQty = {100, 200, 300, 400, 500};
  q.qLastQty = 100;
  q.qTotalQty = 100000;
  return q;
}

// A controller showing the chosen security on the "1分钟" tab, page 3 shown.
struct BenchTrade {
  SplashState splash;
  TradeLogic logic{new TradeState(), benchServices(), &splash};
  BenchTrade() {
    logic.state()->pageActive = true;
    logic.changeKChartType(1);
    logic.onStockClick(std::make_shared<StockInfo>(QStringLiteral("600000"), 1, kChosen, QStringLiteral("101"),
                                                   QStringLiteral("浦发银行"), 3));
  }
};

void BM_TradeQuoteOfTheChosenSecurityTzUnset(benchmark::State& state) {
  const ScopedTimeZone desktopSession(nullptr);
  BenchTrade trade;
  // An hour of quotes a second apart after the loaded candles' last minute:
  // 59 merge into the newest candle, the 60th opens a new one.
  std::vector<YsHqInfo> quotes;
  const QDateTime from(QDate(2024, 3, 5), QTime(10, 0, 1));
  for (int i = 0; i < 3600; ++i)
    quotes.push_back(
        benchQuote(kChosen, 10 + (i % 9) * 0.01, from.addSecs(i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))));
  const auto candles = [&trade] {
    const auto& chart = trade.logic.chart()->klineParam();
    return chart ? chart->list.size() : qsizetype(0);
  };
  size_t next = 0;
  qsizetype opened = 0;
  for (auto _ : state) {
    trade.logic.handleMarket(quotes[next]);
    if (++next == quotes.size()) {
      state.PauseTiming();
      opened += candles() - kCandles;
      trade.logic.changeKChartType(1);  // back to the loaded candles
      next = 0;
      state.ResumeTiming();
    }
  }
  opened += candles() - kCandles;
  state.SetItemsProcessed(state.iterations());
  state.counters["candles_opened"] = double(opened);
  if (opened == 0) state.SkipWithError("no quote opened a candle");
}
BENCHMARK(BM_TradeQuoteOfTheChosenSecurityTzUnset);

void BM_TradeQuoteOfAnotherCode(benchmark::State& state) {
  BenchTrade trade;
  const YsHqInfo other = benchQuote(QStringLiteral("600001_XSHG"), 10.01);
  for (auto _ : state) {
    trade.logic.handleMarket(other);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TradeQuoteOfAnotherCode);

}  // namespace
}  // namespace trade_page_quotes_bench
