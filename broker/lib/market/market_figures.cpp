/*
 * Computes prices, order levels, ratios and candles of a security for a given moment. Nothing is
 * stored: each call combines the minute points of MarketCalendar with the prices and volumes of
 * PricePath, which are matched by index and so must have the same length. snapshot sums up the
 * current trading day, and tick adds the ratios and writes both as JSON. kLines walks back from
 * the current day and answers newest first, whereas minutes runs forward through that day.
 */
#include "market/market_figures.h"

#include "market/market_calendar.h"
#include "market/price_path.h"
#include "market/tick_ladder.h"
#include "universe/security_master.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

double round3(double value) { return std::round(value * 1000.0) / 1000.0; }

QString timeText(const QDateTime& t) { return t.toString(QStringLiteral("yyyyMMddHHmmss")); }

// One candle before it is written.
struct Candle {
  // The time written with the candle: the last point of its period for minute candles, midnight of
  // the newest day for longer ones.
  QDateTime label;
  double open = 0, high = 0, low = 0, close = 0;
  qint64 volume = 0;
};

QString candleText(const Candle& c) {
  using MarketFigures::number;
  // The order is close, high, close, low, open, volume, time; the close is written twice.
  return QStringList{number(c.close),           number(c.high),   number(c.close), number(c.low), number(c.open),
                     QString::number(c.volume), timeText(c.label)}
      .join(u'|');
}

// Leaves the open alone, so the candle must have been seeded with a price before.
void extend(Candle& c, double price, qint64 volume) {
  c.high = std::max(c.high, price);
  c.low = std::min(c.low, price);
  c.close = price;
  c.volume += volume;
}

// The minute candles of one day in periods of `period` minutes, counted from
// the start of each run of sessions; only minutes up to point `upTo - 1`
// count, but a candle keeps the label of its whole period.
QList<Candle> minuteCandles(const UniverseRecord& s, const QDate& date, int period, int upTo) {
  const QList<QDateTime> points = MarketCalendar::points(s.type, date);
  const QList<bool> breaks = MarketCalendar::breakStarts(s.type, date);
  const QList<double> prices = PricePath::prices(s, date);
  const QList<qint64> volumes = PricePath::volumes(s, date);
  QList<Candle> out;
  // Gets an entry for every period of the day, including those not yet begun, for which no candle
  // exists.
  QList<int> lastPointOfGroup;
  int offset = 0;
  int group = -1;
  qint64 carried = 0;  // a session's first point trades into its first candle
  for (qsizetype i = 0; i < points.size(); ++i) {
    // The first point of a run makes no candle. Its volume is carried into the next one, and its
    // price becomes that candle's open.
    if (breaks[i]) {
      offset = 0;
      group = -1;
      carried = i < upTo ? volumes[i] : 0;
      continue;
    }
    ++offset;
    // offset counts from 1, so with a period of 5 the points 09:31 to 09:35 form group 0 and 09:36
    // to 09:40 group 1.
    const int g = (offset - 1) / period;
    if (g != group) {
      group = g;
      lastPointOfGroup << int(i);
      if (i < upTo) {
        Candle c;
        // A candle opens at the price of the point before it, so neighbouring candles join. Index
        // i - 1 is valid because point 0 always counts as a break.
        c.open = c.high = c.low = c.close = prices[i - 1];
        out << c;
      }
    }
    // Moves on even past upTo: at 09:33 the running 5-minute candle is already labelled 09:35.
    lastPointOfGroup.last() = int(i);
    if (i < upTo) {
      extend(out.last(), prices[i], volumes[i] + carried);
      carried = 0;
    }
  }
  // Periods without a candle all lie at the end, so the indices of the two lists agree as far as
  // out reaches.
  for (qsizetype k = 0; k < out.size(); ++k) out[k].label = points[lastPointOfGroup[k]];
  return out;
}

QString groupKey(const QDate& date, int klineType) {
  if (klineType == 168) {
    int year = 0;
    // The year is the one the ISO week belongs to: 2024-12-30 gives "2025-1". With the calendar
    // year, a week across New Year would fall into two groups.
    const int week = date.weekNumber(&year);
    return QStringLiteral("%1-%2").arg(year).arg(week);
  }
  if (klineType == 720) return date.toString(QStringLiteral("yyyy-MM"));
  return date.toString(Qt::ISODate);
}

// Builds day, week or month candles by walking back one trading day at a time. The loop has no
// other end than the limit, and it would still produce one candle for a limit of 0, so kLines
// handles that case first.
QJsonArray dayLines(const UniverseRecord& s, int klineType, int limit, const QDateTime& now) {
  QJsonArray out;
  const QDate today = MarketCalendar::currentTradingDate(s.type, now);
  const int upTo = MarketCalendar::pointsUpTo(s.type, today, now);
  QString key;
  Candle group;
  bool open = false;
  for (QDate d = today;; d = MarketCalendar::previousTradingDate(d)) {
    const QString k = groupKey(d, klineType);
    // A group is complete only once a day of another group turns up, so it is written at that
    // point.
    if (open && k != key) {
      out.append(QJsonObject{{QStringLiteral("strkline"), candleText(group)}});
      open = false;
      if (out.size() >= limit) break;
    }
    // The current day counts only up to the present minute; earlier days are taken whole.
    const PricePath::Bar bar = d == today ? PricePath::partialBar(s, d, upTo) : PricePath::dayBar(s, d);
    if (!open) {
      // Walking back in time: the first day met is the group's last.
      group = Candle{QDateTime(d, QTime(0, 0)), bar.open, bar.high, bar.low, bar.close, bar.volume};
      key = k;
      open = true;
    } else {
      // Each earlier day replaces the open, while close and label stay those of the newest.
      // Tuesday 10 to 11 followed by Monday opening at 9 gives open 9, close 11.
      group.open = bar.open;
      group.high = std::max(group.high, bar.high);
      group.low = std::min(group.low, bar.low);
      group.volume += bar.volume;
    }
  }
  return out;
}

}  // namespace

namespace MarketFigures {

// Cuts trailing zeros after four decimals: 12.5 gives "12.5" and 100 gives "100", since the
// decimal point stops the loop before the zeros of the whole part.
QString number(double value) {
  QString text = QString::number(value, 'f', 4);
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

void fillLevels(const UniverseRecord& s, double last, Snapshot& into) {
  const QString ladder = TickLadder::of(s);
  const int lot = PricePath::lotOf(s);
  into.bidPrices.clear();
  into.askPrices.clear();
  into.bidQtys.clear();
  into.askQtys.clear();
  double bid = last, ask = last;
  for (int level = 1; level <= 5; ++level) {
    // The tiny offset looks up the step just below the bid and just above the ask. Where the
    // ladder changes its step, each side thus uses the step of the range it is moving into.
    bid = TickLadder::round(s, bid - TickLadder::step(ladder, bid - 1e-9));
    ask = TickLadder::round(s, ask + TickLadder::step(ladder, ask + 1e-9));
    // Cheap securities can run out of steps, so the bid shown never drops below zero.
    into.bidPrices << std::max(bid, 0.0);
    into.askPrices << ask;
    // Quantities depend only on id, level and lot size. For id 10, level 1 gives 1 + 37 = 38 lots
    // bid and 1 + 21 = 22 lots asked.
    into.bidQtys << qint64(lot) * (1 + (s.id * 3 + level * 7) % 40);
    into.askQtys << qint64(lot) * (1 + (s.id * 5 + level * 11) % 40);
  }
}

Snapshot snapshot(const UniverseRecord& s, qint64 nowMs) {
  Snapshot snap;
  snap.at = QDateTime::fromMSecsSinceEpoch(nowMs);
  snap.tradingDate = MarketCalendar::currentTradingDate(s.type, snap.at);
  const int upTo = MarketCalendar::pointsUpTo(s.type, snap.tradingDate, snap.at);
  const QList<double> prices = PricePath::prices(s, snap.tradingDate);
  const QList<qint64> volumes = PricePath::volumes(s, snap.tradingDate);
  snap.preClose = PricePath::previousClose(s, snap.tradingDate);
  snap.open = prices.first();
  // High and low start from the opening price, so the loop only has to widen them.
  snap.high = snap.low = snap.open;
  for (int i = 0; i < upTo; ++i) {
    snap.high = std::max(snap.high, prices[i]);
    snap.low = std::min(snap.low, prices[i]);
    snap.totalQty += volumes[i];
    snap.turnover += prices[i] * double(volumes[i]);
  }
  // Takes the latest point reached; the maximum keeps the index from becoming -1 if none were.
  snap.last = prices[std::max(upTo, 1) - 1];
  if (s.type == 3 && s.kind == UniverseRecord::Kind::Stock) {
    // Ten percent either side of the previous close, to two decimals: 12.34 gives 13.57 and 11.11.
    // Other securities keep the default limits.
    snap.limitUp = std::round(snap.preClose * 1.1 * 100) / 100;
    snap.limitDown = std::round(snap.preClose * 0.9 * 100) / 100;
  }
  // Comes last because the levels are built outwards from the last price.
  fillLevels(s, snap.last, snap);
  return snap;
}

Ratios ratios(const UniverseRecord& s, const Snapshot& snap) {
  Ratios r;
  // Shares and several ratios are made up from the id, so they stay the same for a security at any
  // time. Id 100 gives 150 million shares, 120 million of them circulating.
  r.totalShares = double(1000000 * (50 + s.id % 950));
  r.circulationAmount = r.totalShares * 0.8;
  // A percentage with four decimals: 3 million traded of 150 million shares gives 2.
  r.turnoverRatio = std::round(double(snap.totalQty) / r.totalShares * 1000000) / 10000;
  // The day's range as a percentage of the previous close: 10 to 10.5 on a close of 10 gives 5.
  r.amplitude = snap.preClose != 0 ? std::round((snap.high - snap.low) / snap.preClose * 10000) / 100 : 0.0;
  r.peRate = double(8 + s.id % 40) + 0.5;
  r.dynPbRate = double(1 + s.id % 6) + 0.2;
  r.volRatio = 0.8 + double(s.id % 5) / 10;
  r.lastQty = double(PricePath::lotOf(s) * (1 + s.id % 9));
  r.entrustRate = entrustRate(snap.bidQtys, snap.askQtys);
  return r;
}

// Runs from -100 (only asks) to 100 (only bids): 300 against 100 gives 200 / 400, so 50. With
// nothing on either side it answers 0 instead of dividing by zero.
double entrustRate(const QList<qint64>& bidQtys, const QList<qint64>& askQtys) {
  qint64 bids = 0, asks = 0;
  for (const qint64 qty : bidQtys) bids += qty;
  for (const qint64 qty : askQtys) asks += qty;
  if (bids + asks <= 0) return 0;
  return std::round(double(bids - asks) / double(bids + asks) * 10000) / 100;
}

QJsonObject tick(const UniverseRecord& s, qint64 nowMs) {
  const Snapshot snap = snapshot(s, nowMs);
  const Ratios r = ratios(s, snap);
  const auto list = [](const auto& values) {
    QJsonArray out;
    for (const auto v : values) out.append(v);
    return out;
  };
  // Rounded first, and the change rate below is then taken from this rounded value, so the two
  // figures agree.
  const double change = round3(snap.last - snap.preClose);
  return QJsonObject{
      {"ContractNo1", s.innerCode},
      {"TAPIDTSTAMP", snap.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))},
      {"QOpeningPrice", snap.open},
      {"QLastPrice", snap.last},
      {"QHighPrice", snap.high},
      {"QLowPrice", snap.low},
      {"QTotalQty", snap.totalQty},
      {"QTotalTurnover", round3(snap.turnover)},
      {"QAveragePrice", snap.totalQty > 0 ? round3(snap.turnover / double(snap.totalQty)) : snap.last},
      {"QBidPrice", list(snap.bidPrices)},
      {"QBidQty", list(snap.bidQtys)},
      {"QAskPrice", list(snap.askPrices)},
      {"QAskQty", list(snap.askQtys)},
      {"QChangeRate", snap.preClose != 0 ? std::round(change / snap.preClose * 10000) / 100 : 0.0},
      {"QChangeValue", change},
      {"QPreClosingPrice", snap.preClose},
      {"QTurnoverRatio", r.turnoverRatio},
      {"QAmplitude", r.amplitude},
      {"QPeRate", r.peRate},
      {"QDynPbRate", r.dynPbRate},
      {"QVolRatio", r.volRatio},
      {"QLastQty", r.lastQty},
      {"QCirculationAmount", r.circulationAmount},
      {"QTotalShares", r.totalShares},
      {"QMarketValue", round3(r.totalShares * snap.last)},
      {"QMoneyType", SecurityMaster::currencyOf(s.type)},
      {"QEntrustRate", r.entrustRate},
      {"QLimitUpPrice", snap.limitUp},
      {"QLimitDownPrice", snap.limitDown},
  };
}

// 24, 168 and 720 stand for day, week and month candles; the other values are lengths in minutes.
bool isKlineType(int klineType) {
  switch (klineType) {
    case 1:
    case 5:
    case 10:
    case 30:
    case 60:
    case 24:
    case 168:
    case 720: return true;
    default: return false;
  }
}

QJsonArray kLines(const UniverseRecord& s, int klineType, int limit, qint64 nowMs) {
  // A negative limit becomes 0 and gets an empty answer, as an unknown type does.
  limit = std::clamp(limit, 0, kMaxKlines);
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  if (limit == 0 || !isKlineType(klineType)) return {};
  if (klineType == 24 || klineType == 168 || klineType == 720) return dayLines(s, klineType, limit, now);
  QJsonArray out;
  const QDate today = MarketCalendar::currentTradingDate(s.type, now);
  // Goes back as many days as the limit needs. Right at the opening point the current day yields
  // no candle yet, and the search simply moves on to the day before.
  for (QDate d = today; out.size() < limit; d = MarketCalendar::previousTradingDate(d)) {
    const int upTo = d == today ? MarketCalendar::pointsUpTo(s.type, d, now) : MarketCalendar::pointCount(s.type);
    const QList<Candle> candles = minuteCandles(s, d, klineType, upTo);
    // Candles come in time order within a day, so they are read backwards to keep the whole answer
    // newest first.
    for (auto it = candles.crbegin(); it != candles.crend() && out.size() < limit; ++it)
      out.append(QJsonObject{{QStringLiteral("strkline"), candleText(*it)}});
  }
  return out;
}

QJsonArray minutes(const UniverseRecord& s, qint64 nowMs) {
  const QDateTime now = QDateTime::fromMSecsSinceEpoch(nowMs);
  const QDate date = MarketCalendar::currentTradingDate(s.type, now);
  const int upTo = MarketCalendar::pointsUpTo(s.type, date, now);
  const QList<QDateTime> points = MarketCalendar::points(s.type, date);
  const QList<double> prices = PricePath::prices(s, date);
  const QList<qint64> volumes = PricePath::volumes(s, date);
  QStringList records;
  double turnover = 0;
  qint64 quantity = 0;
  for (int i = 0; i < upTo; ++i) {
    turnover += prices[i] * double(volumes[i]);
    quantity += volumes[i];
    QStringList fields;
    // Only the first record carries this extra leading field, the previous close.
    if (i == 0) fields << number(PricePath::previousClose(s, date));
    // The first figure is the average price since the opening: 100 at 10 and then 300 at 12 give
    // 4600 / 400 = 11.5.
    fields << number(round3(turnover / double(quantity))) << number(prices[i]) << QString::number(volumes[i])
           << timeText(points[i]);
    records << fields.join(u'|');
  }
  // Unlike kLines, this puts the whole day into one object, its records joined by "+".
  return QJsonArray{QJsonObject{{QStringLiteral("strkline"), records.join(u'+')}}};
}

}  // namespace MarketFigures
