#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "kline_chart/jw_data_util.h"
#include "kline_chart/k_line_chart_param_info.h"
#include "kline_chart/minute_chart_param_info.h"

// Reply texts in the form the broker serves them.
namespace chart_fixtures {

// Elements of a one-minute K-line reply, newest first.
inline QStringList kLineReply() {
  return {
      QStringLiteral("10.56|10.58|0|10.52|10.53|3100|20240305093300"),
      QStringLiteral("10.53|10.55|0|10.49|10.50|2800|20240305093200"),
      QStringLiteral("10.50|10.51|0|10.45|10.47|4100|20240305093100"),
      QStringLiteral("10.47|10.50|0|10.40|10.42|9800|20240305093000"),
  };
}

// The first element of a time-sharing reply: the day's points so far.
inline QString minuteReply() {
  return QStringLiteral(
      "10.00|10.02|10.05|1200|20240305093000"
      "+10.03|10.01|800|20240305093100"
      "+10.02|9.87|500|20240305093200");
}

// ---- Records for the chart views (tests, gallery, benchmarks) --------------

// A steady pseudo-random sequence in [0, 1), the same on every machine.
class FixtureRandom {
 public:
  explicit FixtureRandom(uint64_t seed) : state_(seed) {}
  double next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state_ >> 11) * 0x1.0p-53;
  }

 private:
  uint64_t state_;
};

// `count` one-minute candles from 2024-03-05 09:30 local time (one day apart
// for chart type 6) around 10.50, with every indicator computed. Every
// seventh candle is flat (open = close = the previous close).
inline KLineChartParamInfo candles(int count, int chartType = 1, uint64_t seed = 7) {
  FixtureRandom random(seed);
  KLineChartParamInfo param;
  param.chartType = chartType;
  const QDateTime start(QDate(2024, 3, 5), QTime(9, 30), Qt::LocalTime);
  double close = 10.5;
  for (int i = 0; i < count; ++i) {
    KLineInfo k;
    const QDateTime at = chartType == 6 ? start.addDays(i) : start.addSecs(60LL * i);
    k.time = at.toMSecsSinceEpoch();
    k.timeStr = at.toString(QStringLiteral("yyyyMMddHHmmss"));
    // Prices with two decimals, as the records carry them.
    const auto cents = [](double v) { return std::round(v * 100) / 100; };
    k.open = close;
    if (i % 7 != 6) close = cents(std::max(1.0, close + (random.next() - 0.5) * 0.3 + 0.02 * (10.5 - close)));
    k.close = close;
    k.high = cents(std::max(k.open, k.close) + random.next() * 0.08);
    k.low = cents(std::min(k.open, k.close) - random.next() * 0.08);
    k.volume = static_cast<qint64>(1000 + random.next() * 90000);
    param.list.append(k);
  }
  JWDataUtil::calculate(param.list);
  return param;
}

// Candles whose every price is `price`.
inline KLineChartParamInfo constantCandles(int count, double price) {
  KLineChartParamInfo param = candles(count);
  for (KLineInfo& k : param.list) k.open = k.close = k.high = k.low = price;
  JWDataUtil::calculate(param.list);
  return param;
}

// Candles from records whose numbers did not read: every value 0.
inline KLineChartParamInfo zeroCandles(int count) {
  KLineChartParamInfo param;
  for (int i = 0; i < count; ++i) {
    if (std::optional<KLineInfo> k = JWDataUtil::parseKLineStr(
            QStringLiteral("x|x|x|x|x|x|20240305%1").arg(93000 + i * 100, 6, 10, QLatin1Char('0')))) {
      param.list.append(*k);
    }
  }
  JWDataUtil::calculate(param.list);
  return param;
}

inline constexpr const char* kAShareSessions = "09:30-11:30|13:00-15:00";
inline constexpr const char* kHongKongSessions = "09:30-12:00|13:00-16:00";
inline constexpr const char* kUsSessions = "21:30-23:59|00:00-04:00";

// The session minutes of a day in order, as local times from `day` (a
// session that starts before the previous one ended runs into the next day).
inline QList<QDateTime> sessionMinutes(const QString& sessions, QDate day) {
  QList<QDateTime> minutes;
  int dayOffset = 0;
  int lastMinute = -1;
  for (const QString& session : sessions.split(QLatin1Char('|'))) {
    const QTime from = QTime::fromString(session.section(QLatin1Char('-'), 0, 0), QStringLiteral("HH:mm"));
    const QTime to = QTime::fromString(session.section(QLatin1Char('-'), -1), QStringLiteral("HH:mm"));
    const int start = from.hour() * 60 + from.minute();
    const int end = to.hour() * 60 + to.minute();
    if (start < lastMinute) ++dayOffset;
    for (int m = start; m <= end; ++m) {
      minutes.append(QDateTime(day.addDays(dayOffset), QTime(m / 60, m % 60), Qt::LocalTime));
    }
    lastMinute = end;
  }
  return minutes;
}

// A time-sharing text: the first record with the previous close (or the
// four-field form without it when preClose is 0), then one per minute.
inline QString minuteText(const QList<QDateTime>& minutes, double preClose, uint64_t seed = 11) {
  FixtureRandom random(seed);
  QStringList records;
  double price = preClose > 0 ? preClose : 10;
  double turnover = 0;
  qint64 shares = 0;
  for (int i = 0; i < minutes.size(); ++i) {
    price = std::max(0.5, price + (random.next() - 0.5) * 0.04);
    const qint64 volume = static_cast<qint64>(200 + random.next() * 20000);
    shares += volume;
    turnover += volume * price;
    const QString fields = QStringLiteral("%1|%2|%3|%4")
                               .arg(QString::number(turnover / shares, 'f', 3), QString::number(price, 'f', 2))
                               .arg(volume)
                               .arg(minutes[i].toString(QStringLiteral("yyyyMMddHHmmss")));
    if (i == 0 && preClose > 0) {
      records.append(QString::number(preClose, 'f', 2) + QLatin1Char('|') + fields);
    } else {
      records.append(fields);
    }
  }
  return records.join(QLatin1Char('+'));
}

// The parameter a page controller builds from a time-sharing text.
inline MinuteChartParamInfo minuteParam(const QString& text, const QString& sessions, int decimals = 2) {
  MinuteChartParamInfo param = JWDataUtil::parseMinuteStr(text).value_or(MinuteChartParamInfo());
  param.tradeTimes = sessions;
  param.map = JWDataUtil::buildMinuteMap(sessions);
  param.totalMinutes = param.map ? param.map->totalMinutes() : 0;
  param.decimals = decimals;
  JWDataUtil::calcMinuteRSI(param.list);
  return param;
}

// The first `count` session minutes of a day (all of them for -1).
inline MinuteChartParamInfo minuteDay(const QString& sessions, int count = -1, double preClose = 10,
                                      QDate day = QDate(2024, 3, 5)) {
  QList<QDateTime> minutes = sessionMinutes(sessions, day);
  if (count >= 0) minutes = minutes.mid(0, count);
  return minuteParam(minuteText(minutes, preClose), sessions);
}

}  // namespace chart_fixtures
