// The stock detail under live quotes: one quote on a one-minute candle chart
// of 1,000 and 10,000 candles (time read, period fit, merge or append,
// indicators of the newest candle), one quote on a time-sharing day of 391
// points, and a quote of another security turned away by the controller.
// The whole indicator pass over the list is measured beside them. The quotes
// run without TZ, as desktop sessions do (named so).
#include "kline_chart/jw_data_util.h"
#include "pages/stock/stock_chart_pipeline.h"
#include "pages/stock/stock_logic.h"
#include "services/bean/socket/ys_hq_info.h"
#include "support/scoped_time_zone.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <vector>

namespace stock_detail_quotes_bench {
namespace {

const QString kAShareSessions = QStringLiteral("09:30-11:30|13:00-15:00");
const QString kUsDaySessions = QStringLiteral("09:30-16:00");

QDateTime benchAt(const char* stamp) {
  return QDateTime::fromString(QString::fromLatin1(stamp), QStringLiteral("yyyyMMddHHmmss"));
}

// Services that answer at once with the given sessions and replies.
StockChartServices answering(QString sessions, RespStockKLine candles, RespStockMinute minutes) {
  StockChartServices s;
  s.getTradeTime = [sessions](QObject*, const ReqTradeTime&, MarketApi::Callback<BaseResponse> done) {
    done(BaseResponse(QStringLiteral("0"), QString(), sessions));
  };
  s.getKLineData = [candles](QObject*, const ReqStockKLine&, MarketApi::Callback<RespStockKLine> ok,
                             MarketApi::ErrorCallback) { ok(candles); };
  s.getMinuteData = [minutes](QObject*, const ReqStockMinute&, MarketApi::Callback<RespStockMinute> ok,
                              MarketApi::ErrorCallback) { ok(minutes); };
  return s;
}

// `count` one-minute candles in the A-share sessions of the days before
// 2024-03-05 10:00, newest first.
RespStockKLine minuteCandles(int count) {
  RespStockKLine reply;
  QDateTime t = benchAt("20240305100000");
  for (int i = 0; i < count; ++i) {
    const double close = 10 + (i * 37 % 101) * 0.01;
    reply.data.append(KLineStrInfo{QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                                       .arg(close)
                                       .arg(close + 0.02)
                                       .arg(close - 0.02)
                                       .arg(close - 0.01)
                                       .arg(1000 + i % 50)
                                       .arg(t.toString(QStringLiteral("yyyyMMddHHmmss")))});
    t = t.addSecs(-60);
    const int m = t.time().hour() * 60 + t.time().minute();
    if (m < 9 * 60 + 30)
      t = QDateTime(t.date().addDays(-1), QTime(15, 0));
    else if (m > 11 * 60 + 30 && m < 13 * 60)
      t = QDateTime(t.date(), QTime(11, 30));
  }
  return reply;
}

// The 391 points of a 09:30-16:00 day.
RespStockMinute dayPoints() {
  QStringList records;
  QDateTime t = benchAt("20240305093000");
  for (int i = 0; i < 391; ++i, t = t.addSecs(60)) {
    const QString rest = QStringLiteral("%1|%2|%3|%4")
                             .arg(10.0)
                             .arg(10 + (i % 17) * 0.01)
                             .arg(100 + i)
                             .arg(t.toString(QStringLiteral("yyyyMMddHHmmss")));
    records << (i == 0 ? QStringLiteral("10|") + rest : rest);
  }
  RespStockMinute reply;
  reply.data.append(MinuteStrInfo{records.join(u'+')});
  return reply;
}

// Quote time texts one second apart from `from`, `count` of them.
std::vector<QString> quoteTimes(const char* from, int count) {
  std::vector<QString> out;
  QDateTime t = benchAt(from);
  for (int i = 0; i < count; ++i, t = t.addSecs(1)) out.push_back(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  return out;
}

void BM_LiveCandleQuoteTzUnset(benchmark::State& state) {
  const ScopedTimeZone desktopSession(nullptr);
  const int candles = static_cast<int>(state.range(0));
  StockInfo stock(QStringLiteral("600000"), 1, QStringLiteral("600000_XSHG"), QStringLiteral("101"),
                  QStringLiteral("浦发"), 3);
  StockChartPipeline pipeline(StockChartOptions{candles}, answering(kAShareSessions, minuteCandles(candles), {}));
  pipeline.setSecurity(stock, false);
  pipeline.loadSessions();
  pipeline.changeKChartType(1, candles);
  // 10:00:01 to 11:29:59: merges, and a new candle every minute.
  const std::vector<QString> times = quoteTimes("20240305100001", 5399);
  size_t i = 0;
  for (auto _ : state) {
    stock.quoteTime = times[i];
    stock.lastPrice = 10 + (i % 23) * 0.01;
    stock.lastQty = 100;
    benchmark::DoNotOptimize(pipeline.applyQuote(stock));
    if (++i == times.size()) {
      state.PauseTiming();
      pipeline.changeKChartType(1, candles);  // back to the loaded list
      i = 0;
      state.ResumeTiming();
    }
  }
  state.counters["candles"] = static_cast<double>(pipeline.klineParam()->list.size());
}
BENCHMARK(BM_LiveCandleQuoteTzUnset)->Arg(1000)->Arg(10000);

void BM_WholeIndicatorPass(benchmark::State& state) {
  QList<KLineInfo> list(static_cast<qsizetype>(state.range(0)));
  for (qsizetype i = 0; i < list.size(); ++i)
    list[i].open = list[i].high = list[i].low = list[i].close = 10 + (i * 37 % 101) * 0.01;
  for (auto _ : state) {
    JWDataUtil::calculate(list);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeIndicatorPass)->Arg(10000);

void BM_TimeSharingQuoteTzUnset(benchmark::State& state) {
  const ScopedTimeZone desktopSession(nullptr);
  StockInfo stock(QStringLiteral("AAPL"), 2, QStringLiteral("AAPL_XNAS"), QStringLiteral("106"), QStringLiteral("果园"),
                  2);
  StockChartPipeline pipeline(StockChartOptions{}, answering(kUsDaySessions, {}, dayPoints()));
  pipeline.setSecurity(stock, false);
  pipeline.loadSessions();
  pipeline.changeKChartType(0, 500);
  // The day's last minute: every quote moves the newest of the 391 points.
  const std::vector<QString> times = quoteTimes("20240305155900", 59);
  size_t i = 0;
  for (auto _ : state) {
    stock.quoteTime = times[i];
    stock.lastPrice = 10 + (i % 7) * 0.01;
    stock.lastQty = 10;
    benchmark::DoNotOptimize(pipeline.applyQuote(stock));
    if (++i == times.size()) i = 0;
  }
  state.counters["points"] = static_cast<double>(pipeline.minuteParam()->list.size());
}
BENCHMARK(BM_TimeSharingQuoteTzUnset);

void BM_QuoteOfAnotherSecurity(benchmark::State& state) {
  StockServices services;
  services.chart = answering(kAShareSessions, minuteCandles(100), {});
  services.getStockTick = [](QObject*, const QString&, int, MarketApi::Callback<RespStockTick>,
                             MarketApi::ErrorCallback) {};
  services.isStockOptional = [](QObject*, const ReqIsOptional&, MarketApi::Callback<BaseResponse>) {};
  services.addSingleRoutingKey = [](const QString&) {};
  StockLogic logic(new StockState(), services);
  logic.onStockClick(StockInfo(QStringLiteral("600000"), 1, QStringLiteral("600000_XSHG"), QStringLiteral("101"),
                               QStringLiteral("浦发"), 3));
  YsHqInfo quote;
  quote.contractNo1 = QStringLiteral("600001_XSHG");
  quote.qLastPrice = 10;
  for (auto _ : state) logic.handleMarket(quote);
}
BENCHMARK(BM_QuoteOfAnotherSecurity);

}  // namespace
}  // namespace stock_detail_quotes_bench
