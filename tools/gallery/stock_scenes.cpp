/*
 * Builds the stock detail page on canned data, with no request leaving the process. Prices come
 * from a fixed wave around a security's previous close, so each run draws the same curves; the
 * securities themselves come from the tables of MarketScenes. stockPage puts a watchlist
 * controller in the registry, constructs the page with the canned services, chooses a security and
 * tab, feeds twelve live quotes and lets the event loop run briefly before the page is returned.
 * The scenes then add what is their own, such as a cross-hair or full screen.
 */
#include "gallery/stock_scenes.h"

#include "gallery/gallery_renderer.h"
#include "gallery/market_scenes.h"
#include "kline_chart/pc/chart_pane.h"
#include "kline_chart/pc/chart_widget_driver.h"
#include "kline_chart/pc/jw_k_line_chart.h"
#include "pages/optional/optional_logic.h"
#include "pages/stock/stock_page.h"
#include "router/controller_registry.h"
#include "services/bean/market/resp_optional_list.h"
#include "services/bean/market/resp_stock_tick.h"
#include "services/bean/socket/ys_hq_info.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

#include <cmath>

namespace {

constexpr int kStockSceneWidth = 1366;
constexpr int kStockSceneHeight = 720;
// Candles and minute points are dated from this, but the tick and the live quotes below spell the
// same day out in their own format, so a change of day has to be made in those places too.
const QString kSceneDay = QStringLiteral("20261215");

// Runs the event loop for at least `ms`; a slow handler can make it longer. Posted events and due
// timers are handled meanwhile, which a plain sleep would not do.
void stockPump(int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  while (elapsed.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Null for a code the tables lack, so callers test the result before they read it.
const StockInfo* sceneSecurity(const QString& code) {
  const StockRef* s = MarketScenes::tables().stockListMaps.find(code);
  return s ? s->get() : nullptr;
}

// Stays within 2.8% of `base` (0.02 + 0.008) and equals it at i = 0. For a base of 100 the prices
// lie between 97.2 and 102.8.
double scenePrice(int i, double base) { return base * (1 + 0.02 * std::sin(i / 17.0) + 0.008 * std::sin(i / 3.1)); }

// Candles of a day up to 10:40 (minute periods) or of past days, newest first.
RespStockKLine sceneCandles(const ReqStockKLine& request, double base) {
  RespStockKLine reply;
  reply.code = QStringLiteral("0");
  // Types from 24 up step back one day per candle; smaller ones are taken as minutes. Type 5 at i
  // = 3 goes back 900 seconds, from 10:40 to 10:25.
  const bool days = request.klineType >= 24;
  const QDateTime end = QDateTime::fromString(kSceneDay + QStringLiteral("104000"), QStringLiteral("yyyyMMddHHmmss"));
  const int count = std::min(request.limit, 160);
  for (int i = 0; i < count; ++i) {
    const QDateTime t = days ? end.addDays(-i) : end.addSecs(-60LL * request.klineType * i);
    // i counts back in time while the wave runs forward, hence count - i. The open is the wave one
    // step earlier, which is the close of the next older candle, so neighbouring candles join
    // without a gap.
    const double close = scenePrice(count - i, base);
    const double open = scenePrice(count - i - 1, base);
    // Fields in order: close, high, a constant 0, low, open, quantity, time. High and low are
    // pushed 0.4% beyond the body, so that the wicks always enclose it. The quantity varies
    // between 20000 and 69999: i = 10 gives 49190.
    reply.data.append(KLineStrInfo{QStringLiteral("%1|%2|0|%3|%4|%5|%6")
                                       .arg(close)
                                       .arg(std::max(open, close) * 1.004)
                                       .arg(std::min(open, close) * 0.996)
                                       .arg(open)
                                       .arg(20000 + (i * 7919) % 50000)
                                       .arg(t.toString(QStringLiteral("yyyyMMddHHmmss")))});
  }
  return reply;
}

// The day's points from 09:31 to 10:40, with the previous close first.
RespStockMinute sceneMinutes(double base) {
  QStringList records;
  QDateTime t = QDateTime::fromString(kSceneDay + QStringLiteral("093100"), QStringLiteral("yyyyMMddHHmmss"));
  double sum = 0;
  // 70 points a minute apart: the last is 69 minutes after 09:31, at 10:40.
  for (int i = 0; i < 70; ++i, t = t.addSecs(60)) {
    const double price = scenePrice(i, base);
    sum += price;
    const QString rest = QStringLiteral("%1|%2|%3|%4")
                             .arg(sum / (i + 1))
                             .arg(price)
                             .arg(3000 + (i * 3571) % 9000)
                             .arg(t.toString(QStringLiteral("yyyyMMddHHmmss")));
    // Only the first record has the extra leading field, the previous close; the others start with
    // the running average of the prices so far. Records are joined by '+', their fields by '|'.
    records << (i == 0 ? QString::number(base) + u'|' + rest : rest);
  }
  RespStockMinute reply;
  reply.code = QStringLiteral("0");
  reply.data.append(MinuteStrInfo{records.join(u'+')});
  return reply;
}

TickInfo sceneTick(const StockInfo& q) {
  TickInfo t = MarketScenes::snapshotOf(q);
  t.TAPIDTSTAMP = QStringLiteral("2026-12-15 10:40:12");
  t.QAveragePrice = (q.highPrice + q.lowPrice) / 2;
  t.QTurnoverRatio = 0.42;
  t.QTotalTurnover = double(q.totalQty) * q.lastPrice;
  t.QVolRatio = 1.07;
  t.QEntrustRate = -12.5;
  // Zero where there is no previous close to divide by. A high of 11 and a low of 10 on a close of
  // 10 give 10 percent.
  t.QAmplitude = q.preClosingPrice ? (q.highPrice - q.lowPrice) / q.preClosingPrice * 100 : 0;
  t.QCirculationAmount = 1'800'000'000;
  t.QMoneyType = q.type == 1 ? QStringLiteral("HKD") : q.type == 2 ? QStringLiteral("USD") : QStringLiteral("CNY");
  return t;
}

// Answers arrive inside the request call itself, not later from the event loop, and the error
// callbacks are never used. Adding to or deleting from the watchlist gets no answer at all.
StockServices sceneServices() {
  StockServices s;
  s.chart.getKLineData = [](QObject*, const ReqStockKLine& r, MarketApi::Callback<RespStockKLine> ok,
                            MarketApi::ErrorCallback) {
    const StockInfo* q = sceneSecurity(r.contractNo);
    // Without a known security or a positive previous close the wave runs around 10.
    ok(sceneCandles(r, q && q->preClosingPrice > 0 ? q->preClosingPrice : 10));
  };
  s.chart.getMinuteData = [](QObject*, const ReqStockMinute& r, MarketApi::Callback<RespStockMinute> ok,
                             MarketApi::ErrorCallback) {
    const StockInfo* q = sceneSecurity(r.contractNo);
    ok(sceneMinutes(q && q->preClosingPrice > 0 ? q->preClosingPrice : 10));
  };
  s.chart.getTradeTime = [](QObject*, const ReqTradeTime&, MarketApi::Callback<BaseResponse> done) {
    done(BaseResponse(QStringLiteral("0"), QString(), QStringLiteral("09:30-11:30|13:00-15:00")));
  };
  s.getStockTick = [](QObject*, const QString& code, int, MarketApi::Callback<RespStockTick> ok,
                      MarketApi::ErrorCallback) {
    RespStockTick reply;
    // An unknown code still gets a successful reply, with no data and a count of 0.
    if (const StockInfo* q = sceneSecurity(code)) reply.data.append(sceneTick(*q));
    reply.count = reply.data.size();
    ok(reply);
  };
  s.isStockOptional = [](QObject*, const ReqIsOptional&, MarketApi::Callback<BaseResponse> done) {
    done(BaseResponse(QStringLiteral("0"), QString(), true));
  };
  s.addStockOptional = [](QObject*, const ReqAddOptional&, MarketApi::Callback<BaseResponse>) {};
  s.deleteStockOptional = [](QObject*, const ReqDeleteOptional&, MarketApi::Callback<BaseResponse>) {};
  s.addSingleRoutingKey = [](const QString&) {};
  s.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  s.dismissLoading = [] {};
  return s;
}

// The page with a watchlist of the scene universe beside it; `code` shown
// on `tab` (none: the page before any choice).
StockPage* stockPage(QWidget* window, const QString& code, int tab, bool isIndex = false, bool sized = true) {
  // When not sized, the window keeps its own size and the page below fills that.
  if (sized) window->resize(kStockSceneWidth, kStockSceneHeight);
  OptionalServices watch;
  watch.getOptionalStockList = [](QObject*, MarketApi::Callback<RespOptionalList> done) {
    OptionalList group;
    group.type = OptionalList::kStocks;
    for (const char* c : {"600519_XSHG", "00700_XHKG", "AAPL_XNAS", "000001_XSHE", "601318_XSHG"}) {
      // Codes missing from the tables are left out of the group rather than shown as empty rows.
      if (const StockInfo* u = sceneSecurity(QString::fromLatin1(c))) {
        OptionalInfo info;
        info.innerCode = u->innerCode;
        info.type = u->type;
        info.lastPrice = u->lastPrice;
        info.riseNum = u->riseNum;
        info.risePercent = u->risePercent;
        group.list.append(info);
      }
    }
    RespOptionalList reply;
    reply.code = QStringLiteral("0");
    reply.data = {group};
    done(reply);
  };
  watch.getStockTick = [](QObject*, const QString&, int, MarketApi::Callback<RespStockTick>, MarketApi::ErrorCallback) {
  };
  watch.deleteAllOptionalRoutingKeys = [] {};
  watch.addOptionalRoutingKey = [](const QStringList&) {};
  watch.isHeld = [](const QString&) { return false; };
  // Registered and asked for its list before the page is constructed, so that the watchlist beside
  // the page is this one.
  auto* optional = ControllerRegistry::put(new OptionalLogic(new OptionalState(), &MarketScenes::tables(), watch));
  optional->getOptionalList();

  auto* page = new StockPage(window, new StockLogic(new StockState(), sceneServices()));
  page->setGeometry(window->rect());
  page->show();
  if (const StockInfo* s = sceneSecurity(code)) {
    page->logic()->onStockClick(*s, isIndex);
    // Tab 0 is not tapped: the page stays as onStockClick left it.
    if (tab != 0) page->logic()->onTabTap(tab);
    // Times run from 10:40:10 to 10:40:54 in steps of 4 seconds; with more than 13 quotes the
    // seconds would pass 59. The price cycles through 0.01 below, at and 0.01 above the last
    // price, and the change and its rate are worked out from that same price so that the figures
    // agree.
    for (int i = 0; i < 12; ++i) {
      YsHqInfo quote;
      quote.contractNo1 = s->innerCode;
      quote.tAPIDTSTAMP = QStringLiteral("2026-12-15 10:40:%1").arg(i * 4 + 10, 2, 10, QLatin1Char('0'));
      quote.qLastPrice = s->lastPrice + (i % 3 - 1) * 0.01;
      quote.qLastQty = 100 * (i % 5 + 1);
      quote.qPreClosingPrice = s->preClosingPrice;
      quote.qChangeValue = quote.qLastPrice - s->preClosingPrice;
      quote.qChangeRate = s->preClosingPrice ? quote.qChangeValue / s->preClosingPrice * 100 : 0;
      quote.qHighPrice = s->highPrice;
      quote.qLowPrice = s->lowPrice;
      quote.qOpeningPrice = s->openingPrice;
      quote.qBidPrice = s->bidPrices;
      quote.qBidQty = s->bidQtys;
      quote.qAskPrice = s->askPrices;
      quote.qAskQty = s->askQtys;
      quote.qTotalQty = s->totalQty;
      quote.qAveragePrice = (s->highPrice + s->lowPrice) / 2;
      // A live quote's statistics, as long as they come (the tick's above).
      quote.qTurnoverRatio = 12.37;
      quote.qTotalTurnover = double(s->totalQty) * s->lastPrice;
      quote.qVolRatio = 11.07;
      // The Hong Kong book has no bids at all: the ratio at its bound, its
      // text the longest the panel meets.
      quote.qEntrustRate = s->type == 1 ? -100 : -62.5;
      quote.qAmplitude = s->preClosingPrice ? (s->highPrice - s->lowPrice) / s->preClosingPrice * 100 : 0;
      quote.qCirculationAmount = 1'800'000'000;
      quote.qMoneyType = QStringLiteral("CNY");
      page->logic()->handleMarket(quote);
    }
  }
  // Work put off by the first refresh gets its turn in the 40 ms of events, and the second refresh
  // takes in what it changed.
  page->refresh();
  stockPump(40);
  page->refresh();
  return page;
}

}  // namespace

QWidget* StockScenes::pageIn(QWidget* parent) {
  return stockPage(parent, QStringLiteral("600519_XSHG"), 0, false, false);
}

void StockScenes::addAll(GalleryRenderer& renderer) {
  renderer.add("stock_detail_time_sharing", [](QWidget* w) { return stockPage(w, QStringLiteral("600519_XSHG"), 0); });
  renderer.add("stock_detail_candles_cross", [](QWidget* w) {
    StockPage* page = stockPage(w, QStringLiteral("00700_XHKG"), 2);
    // Entered after stockPage has done its last refresh; the point is in the candle pane's own
    // coordinates.
    chart_driver::enter(page->klineChart()->candlePane(), QPointF(420, 140));
    return page;
  });
  renderer.add("stock_detail_index", [](QWidget* w) { return stockPage(w, QStringLiteral("SPY_XASE"), 4, true); });
  renderer.add("stock_detail_empty", [](QWidget* w) { return stockPage(w, QString(), 0); });
  renderer.add("stock_detail_full_screen", [](QWidget* w) {
    StockPage* page = stockPage(w, QStringLiteral("600519_XSHG"), 6);
    page->logic()->fullScreenBtnClick();
    page->refresh();
    return page;
  });
}
