/*
 * Turns replies into chart inputs and keeps the newest candle or point in step with quotes. An
 * input needs the minute map of the sessions and the reply of the selected tab. These can arrive
 * in either order, so both kinds of reply run the builders, which return early while a part is
 * absent. Quotes are merged into the built input and have no effect before it exists. Each request
 * captures a token: the sessions follow the security's, chart data the chart's, which also moves
 * on with each tab or limit change.
 */
#include "pages/stock/stock_chart_pipeline.h"

#include "kline_chart/jw_data_util.h"
#include "pages/stock/quote_time.h"
#include "pages/stock/stock_chart_tabs.h"
#include "services/bean/market/stock_info.h"
#include "utils/common/local_zone.h"
#include "utils/seams/clock.h"
#include "utils/seams/toast.h"

#include <QDate>
#include <QDebug>

namespace {

constexpr qint64 kMinuteMs = 60'000;
constexpr int kHongKong = 1;
constexpr int kUnitedStates = 2;
// This and the two values below must equal the periodKind and klineType entries of the tab tables,
// or hour fitting and the week and month rules stop matching.
constexpr int kHourKind = 5;
constexpr int kWeekKLine = 168;
constexpr int kMonthKLine = 720;

qint64 nonNegativeMinuteRest(qint64 ms) {
  // The remainder takes the sign of ms, so -1 leaves -1, which becomes 59999.
  const qint64 rest = ms % kMinuteMs;
  return rest < 0 ? rest + kMinuteMs : rest;
}

QStringList recordTexts(const RespStockKLine& reply) {
  QStringList texts;
  texts.reserve(reply.data.size());
  // Replies list the newest candle first; the chart wants the oldest first.
  for (qsizetype i = reply.data.size() - 1; i >= 0; --i) texts << reply.data[i].strkline;
  return texts;
}

}  // namespace

StockChartPipeline::StockChartPipeline(StockChartOptions options, StockChartServices services, QObject* parent)
    : QObject(parent), options_(options), services_(std::move(services)), limit_(options.firstLimit) {}

StockChartPipeline::~StockChartPipeline() = default;

// ---- Choosing and loading ---------------------------------------------------

void StockChartPipeline::clearData() {
  tradeTimes_.clear();
  currentSession_.clear();
  map_.reset();
  klineResp_.reset();
  minuteResp_.reset();
  klineParam_.reset();
  minuteParam_.reset();
  minuteReloadInFlight_ = false;
  // Moving both tokens on makes the callbacks still waiting fail their comparison, so they cannot
  // fill the cleared fields with another security's data.
  ++securityToken_;
  ++chartToken_;
}

void StockChartPipeline::setSecurity(const StockInfo& stock, bool isIndex) {
  hasSecurity_ = true;
  innerCode_ = stock.innerCode;
  id_ = QString::number(stock.id);
  type_ = stock.type;
  businType_ = stock.businType();
  isIndex_ = isIndex;
  decimals_ = stock.priceDecimals();
  // The selected tab is kept, so the new security opens on the same index of its own tab list.
  clearData();
  limit_ = options_.firstLimit;
  resetScroll_ = options_.returnToNewest;
  Q_EMIT changed();
}

void StockChartPipeline::clearSecurity() {
  hasSecurity_ = false;
  innerCode_.clear();
  id_.clear();
  decimals_ = 2;
  clearData();
  Q_EMIT changed();
}

void StockChartPipeline::loadSessions() {
  if (!hasSecurity_) return;
  // The security's token, not the chart's: changing the tab while the sessions load must not drop
  // them.
  const quint64 token = securityToken_;
  ReqTradeTime request;
  request.id = id_;
  services_.getTradeTime(this, request, [this, token](const BaseResponse& reply) {
    if (token != securityToken_) return;
    tradeTimes_ = reply.data.isString() ? reply.data.toString() : QString();
    map_ = MinuteMap::fromSessions(tradeTimes_);
    if (!map_) {
      qWarning("chart: the sessions of %s do not read: \"%s\"", qUtf8Printable(innerCode_),
               qUtf8Printable(tradeTimes_.left(100)));
    }
    currentSession_ =
        map_ ? JWDataUtil::getChangci(tradeTimes_, Seams::clock().nowMs()).value_or(QString()) : QString();
    // A chart reply that came before the sessions could not be built then, so it is built now.
    // Each builder checks the tab, so at most one of the two does work.
    setMinuteDate();
    setKLineData();
    Q_EMIT changed();
  });
}

void StockChartPipeline::changeKChartType(int index, int limit) {
  tab_ = index;
  limit_ = limit;
  // Must move on before the request below, which captures the new value; replies to an earlier tab
  // or limit then no longer match.
  ++chartToken_;
  minuteReloadInFlight_ = false;
  // An index outside the list gives null: nothing is loaded, but the selection is still stored and
  // signalled.
  const StockChartTabs::Tab* tab = StockChartTabs::tab(index, isIndex_);
  if (hasSecurity_ && tab) {
    if (tab->klineType == 0) {
      getMinuteData();
    } else {
      // A reply of another tab would be fitted with the wrong period.
      klineResp_.reset();
      getKLineData(tab->klineType);
    }
  }
  Q_EMIT changed();
}

void StockChartPipeline::selectTab(int index) {
  // Set before the change, so that owners already see it in the signal sent there. The candle
  // reply clears it again.
  if (options_.returnToNewest) resetScroll_ = true;
  changeKChartType(index, options_.firstLimit);
}

bool StockChartPipeline::loadMore() {
  if (tab_ == StockChartTabs::kTimeSharing || !klineParam_) return false;
  // With a limit of 500, 498 candles ask for 700 and 497 do not. The slack matters because
  // setKLineData can drop the newest candle. While that load runs the limit is already 700, so the
  // old 500 candles fall short of 698 and a second call asks nothing.
  if (klineParam_->list.size() < limit_ - 2) return false;
  changeKChartType(tab_, limit_ + kLoadMoreStep);
  return true;
}

void StockChartPipeline::getKLineData(int klineType) {
  const quint64 token = chartToken_;
  ReqStockKLine request;
  request.businType = businType_;
  request.contractNo = innerCode_;
  request.klineType = klineType;
  request.limit = limit_;
  services_.getKLineData(
      this, request,
      [this, token](const RespStockKLine& reply) {
        if (token != chartToken_) return;
        klineResp_ = reply;
        resetScroll_ = false;
        setKLineData();
        Q_EMIT changed();
      },
      [this, token](const BaseResponse& failure) {
        if (token != chartToken_) return;
        Seams::toast().toast(failure.msg);
      });
}

void StockChartPipeline::getMinuteData() {
  const quint64 token = chartToken_;
  ReqStockMinute request;
  request.businType = businType_;
  request.contractNo = innerCode_;
  services_.getMinuteData(
      this, request,
      [this, token](const RespStockMinute& reply) {
        // Tested before the flag is cleared, so that an outdated reply cannot end the wait for a
        // newer one.
        if (token != chartToken_) return;
        minuteReloadInFlight_ = false;
        minuteResp_ = reply;
        setMinuteDate();
        Q_EMIT changed();
      },
      [this, token](const BaseResponse& failure) {
        if (token != chartToken_) return;
        // Cleared on failure too, so the next quote of a new day can ask again.
        minuteReloadInFlight_ = false;
        Seams::toast().toast(failure.msg);
      });
}

// ---- Building the inputs -----------------------------------------------------

std::optional<qint64> StockChartPipeline::fitTime(qint64 time, int kind) const {
  // The map is dereferenced here, so callers must have checked it. Only hour candles of types 1
  // and 2 take these helpers; the others go to calTime.
  if (kind == kHourKind && type_ == kHongKong) return JWDataUtil::calTime2(tradeTimes_, *map_, time, kind);
  if (kind == kHourKind && type_ == kUnitedStates) return JWDataUtil::calTime3(*map_, time, kind);
  return JWDataUtil::calTime(tradeTimes_, time, kind, type_);
}

void StockChartPipeline::setKLineData() {
  if (!map_ || !klineResp_ || tab_ == StockChartTabs::kTimeSharing) return;
  const StockChartTabs::Tab* tab = StockChartTabs::tab(tab_, isIndex_);
  if (!tab) return;
  const int kind = tab->periodKind;
  KLineChartParamInfo param;
  param.chartType = kind;
  param.decimals = decimals_;
  std::optional<QList<KLineInfo>> list = JWDataUtil::parseKLineList(recordTexts(*klineResp_));
  // A record that does not read leaves an empty list, which still replaces the earlier input.
  if (!list) qWarning("chart: a candle record of %s does not read", qUtf8Printable(innerCode_));
  if (list) param.list = std::move(*list);

  QList<KLineInfo>& candles = param.list;
  // Two candles are needed, since the newest is compared with the one before it.
  if (candles.size() >= 2) {
    KLineInfo& newest = candles.last();
    // Candles of a day or longer are kept as they are placed. For shorter ones, a session check
    // without an answer counts as outside, and the candle is removed.
    const bool inside =
        kind == StockChartTabs::kDayKind || !JWDataUtil::isTimeOut(tradeTimes_, newest.time).value_or(true);
    if (inside) {
      if (const std::optional<qint64> t = fitTime(newest.time, kind)) {
        // The newest time moves to the fitted one when it shares a minute with the candle before,
        // or when the gap is not whole minutes. Fitted to 09:35:00, a candle at 09:33:20 is 100
        // seconds away, leaving 40, and moves; one at 09:33:00 stays.
        const bool sameMinute = JWDataUtil::getMinuteCountByMilliseconds(candles[candles.size() - 2].time) ==
                                JWDataUtil::getMinuteCountByMilliseconds(newest.time);
        if (sameMinute || nonNegativeMinuteRest(*t - newest.time) != 0) {
          newest.time = *t;
          newest.timeStr = QuoteTime::timeText14(*t);
        }
      }
    } else {
      candles.removeLast();
    }
  }
  // Runs after the newest candle is fitted or removed, so that carry_ belongs to the final list;
  // live quotes continue from it.
  JWDataUtil::calculate(candles, &carry_);
  klineParam_ = std::move(param);
}

void StockChartPipeline::setMinuteDate() {
  if (!map_ || !minuteResp_ || tab_ != StockChartTabs::kTimeSharing) return;
  if (minuteResp_->data.isEmpty()) {
    minuteParam_.reset();
    return;
  }
  std::optional<MinuteChartParamInfo> param = JWDataUtil::parseMinuteStr(minuteResp_->data.first().strkline);
  if (!param) {
    qWarning("chart: the time-sharing text of %s does not read", qUtf8Printable(innerCode_));
    minuteParam_.reset();
    return;
  }
  param->tradeTimes = tradeTimes_;
  qDebug().noquote() << QStringLiteral("总数：") + QString::number(map_->totalMinutes());
  param->totalMinutes = map_->totalMinutes();
  param->map = map_;
  param->decimals = decimals_;
  QList<MinuteInfo>& points = param->list;
  // Two points in one minute would overlap, so the newest is moved to the time calTime gives it.
  if (points.size() >= 2 && JWDataUtil::getMinuteCountByMilliseconds(points[points.size() - 2].time) ==
                                JWDataUtil::getMinuteCountByMilliseconds(points.last().time)) {
    if (const std::optional<qint64> t = JWDataUtil::calTime(tradeTimes_, points.last().time, 1, 0)) {
      points.last().time = *t;
      points.last().timeStr = QuoteTime::timeText14(*t);
    }
  }
  JWDataUtil::calcMinuteRSI(points);
  minuteParam_ = std::move(param);
}

// ---- Live quotes -------------------------------------------------------------

bool StockChartPipeline::applyQuote(const StockInfo& stock) {
  if (!hasSecurity_ || !map_) return false;
  const std::optional<qint64> quoteMs = QuoteTime::toEpochMs(stock.quoteTime);
  if (!quoteMs) return false;
  // Both results are taken before they are joined, so a chart that changed does not keep the other
  // from being tried. Each checks the tab, and at most one applies the quote.
  const bool minute = updateMinuteData(stock, *quoteMs);
  const bool candle = updateKLineData(stock, *quoteMs);
  return minute || candle;
}

void StockChartPipeline::doUpdate(const KLineInfo& newer, KLineInfo& last) {
  // The volume is added, so `newer` must carry only the quantity of its own trade, not a running
  // total.
  last.volume += newer.volume;
  if (newer.high > last.high) last.high = newer.high;
  if (newer.low < last.low) last.low = newer.low;
  last.close = newer.close;
  last.thirdValue = newer.thirdValue;
}

bool StockChartPipeline::appendsNewLongPeriod(const KLineInfo& newest, qint64 quoteMs, int klineType) const {
  const QDate quote = LocalZone::date(quoteMs);
  const QDate candle = LocalZone::date(newest.time);
  // A quote of the same or an earlier local day never opens a candle, whatever the period.
  if (quote <= candle) return false;
  if (klineType == kWeekKLine) {
    // weekNumber also gives the year the ISO week belongs to. 2024-12-30 and 2025-01-02 are both
    // in week 1 of 2025 and share a candle, though their calendar years differ.
    int quoteYear = 0, candleYear = 0;
    const int quoteWeek = quote.weekNumber(&quoteYear);
    const int candleWeek = candle.weekNumber(&candleYear);
    return quoteYear != candleYear || quoteWeek != candleWeek;
  }
  if (klineType == kMonthKLine) return quote.year() != candle.year() || quote.month() != candle.month();
  return true;  // a day
}

bool StockChartPipeline::updateKLineData(const StockInfo& stock, qint64 quoteMs) {
  if (tab_ == StockChartTabs::kTimeSharing || !klineParam_ || klineParam_->list.isEmpty() || !map_) return false;
  const StockChartTabs::Tab* tab = StockChartTabs::tab(tab_, isIndex_);
  if (!tab) return false;
  const int kind = tab->periodKind;
  QList<KLineInfo>& candles = klineParam_->list;

  KLineInfo live;
  // One trade as a candle with a single price, ready to be appended or merged. A quote without a
  // quantity adds no volume.
  live.open = live.high = live.low = live.close = stock.lastPrice;
  live.volume = static_cast<qint64>(stock.lastQty.value_or(0));

  // Day, week and month tabs share this kind, so klineType tells them apart.
  if (kind == StockChartTabs::kDayKind) {
    if (appendsNewLongPeriod(candles.last(), quoteMs, tab->klineType)) {
      live.time = quoteMs;
      live.timeStr = QuoteTime::timeText14(quoteMs);
      candles.append(std::move(live));
    } else {
      doUpdate(live, candles.last());
    }
  } else {
    // A quote outside the sessions (the auction, the lunch break) belongs to no candle.
    if (JWDataUtil::isTimeOut(tradeTimes_, quoteMs).value_or(true)) return false;
    const std::optional<qint64> t = fitTime(quoteMs, kind);
    if (!t) return false;
    live.time = *t;
    live.timeStr = QuoteTime::timeText14(*t);
    // A quote fitted to 09:40 opens a candle after one at 09:35. An equal or earlier time is
    // merged into the newest, which keeps the list in time order.
    if (live.time > candles.last().time) {
      candles.append(std::move(live));
    } else {
      doUpdate(live, candles.last());
    }
  }
  recomputeIndicators(candles);
  return true;
}

// A live quote changes the newest candle only (or appends one): the
// indicators of that candle alone, from the values carried before it.
void StockChartPipeline::recomputeIndicators(QList<KLineInfo>& list) { JWDataUtil::calculateLast(list, carry_); }

bool StockChartPipeline::updateMinuteData(const StockInfo& stock, qint64 quoteMs) {
  if (tab_ != StockChartTabs::kTimeSharing || !minuteParam_ || minuteParam_->list.isEmpty() || !map_) return false;
  QList<MinuteInfo>& points = minuteParam_->list;
  if (options_.reloadOnNewDay) {
    const std::optional<int> quoteDay = QuoteTime::dateKey(stock.quoteTime);
    // The first eight digits are yyyyMMdd, so the numbers compare in date order: 20240306 is later
    // than 20240305. Text that does not read gives 0, and the quote then counts as a later day.
    const int pointDay = points.last().timeStr.left(8).toInt();
    if (quoteDay && *quoteDay > pointDay) {
      // One reload at a time; quotes of the new day wait for its points.
      if (!minuteReloadInFlight_) {
        changeKChartType(StockChartTabs::kTimeSharing, limit_);
        // Set after the call, because changeKChartType clears the flag.
        minuteReloadInFlight_ = true;
      }
      return false;
    }
  }
  const std::optional<qint64> t = JWDataUtil::calTime(tradeTimes_, quoteMs, 1, 0);
  // Without a fitted minute, or with 0 for one, the quote is left out.
  if (!t || *t == 0) return false;
  const qint64 volume = static_cast<qint64>(stock.lastQty.value_or(0));
  MinuteInfo& newest = points.last();
  if (*t > newest.time) {
    MinuteInfo point;
    point.price = stock.lastPrice;
    point.volume = volume;
    point.change = stock.riseNum;
    point.changePercent = stock.risePercent;
    point.avgPrice = stock.averagePrice;
    point.time = *t;
    point.timeStr = QuoteTime::timeText14(*t);
    points.append(std::move(point));
    qDebug("新点");
  } else {
    newest.price = stock.lastPrice;
    newest.change = stock.riseNum;
    newest.changePercent = stock.risePercent;
    newest.avgPrice = stock.averagePrice;
    // The price fields are replaced, but the volume gathers the trades of the minute.
    newest.volume += volume;
    newest.time = *t;
    newest.timeStr = QuoteTime::timeText14(*t);
  }
  JWDataUtil::calcMinuteRSI(points);
  return true;
}
