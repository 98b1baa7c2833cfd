/*
 * Turns the "|"-separated reply texts into candle and time-sharing records and picks the colour of
 * a candle. Both record parsers split the text, read numbers leniently, so that a bad number
 * becomes 0, and read the time strictly, so that a bad time is logged and fails the parse.
 * Indicator fields stay at their defaults here. Nothing is kept between calls.
 */
#include "kline_chart/jw_data_util.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>

#include "kline_chart/jw_chart_config.h"
#include "utils/common/decimal_text.h"

namespace {

constexpr int kTimeDigits = 14;  // yyyyMMddHHmmss
constexpr qsizetype kLoggedTextMax = 200;

// A decimal field; anything that is not a finite number reads 0.
double readDecimal(const QString& field) {
  bool ok = false;
  const double value = field.toDouble(&ok);
  return ok && std::isfinite(value) ? value : 0.0;
}

// An integer field; "12.5" and other non-integers read 0.
qint64 readInteger(const QString& field) {
  bool ok = false;
  const qint64 value = field.toLongLong(&ok, 10);
  return ok ? value : 0;
}

// Checks neither range nor characters: readLocalTime must first have proved that these positions
// exist and hold ASCII digits.
int digitsAt(const QString& text, qsizetype from, qsizetype count) {
  int value = 0;
  for (qsizetype i = from; i < from + count; ++i) value = value * 10 + (text[i].unicode() - u'0');
  return value;
}

// Epoch milliseconds of the local time in the first 14 characters of
// "yyyyMMddHHmmss..."; read digit by digit so no locale or lenient format
// parser decides what a field means.
std::optional<qint64> readLocalTime(const QString& timeStr) {
  if (timeStr.size() < kTimeDigits) return std::nullopt;
  for (qsizetype i = 0; i < kTimeDigits; ++i) {
    if (timeStr[i] < u'0' || timeStr[i] > u'9') return std::nullopt;
  }
  // The constructors accept impossible values such as 30 February or hour 25 and yield invalid
  // objects, which the next check rejects.
  const QDate date(digitsAt(timeStr, 0, 4), digitsAt(timeStr, 4, 2), digitsAt(timeStr, 6, 2));
  const QTime time(digitsAt(timeStr, 8, 2), digitsAt(timeStr, 10, 2), digitsAt(timeStr, 12, 2));
  if (!date.isValid() || !time.isValid()) return std::nullopt;
  // The same text gives different milliseconds on machines set to different time zones.
  const QDateTime local(date, time, Qt::LocalTime);
  if (!local.isValid()) return std::nullopt;
  return local.toMSecsSinceEpoch();
}

void logBadRecord(const char* what, const QString& text) {
  qWarning("%s: cannot read record \"%s\"", what, qUtf8Printable(text.left(kLoggedTextMax)));
}

// Change against the previous close in percent, rounded to two decimals
// through fixed text; 0 when there is no change or no previous close to
// divide by.
double changePercentOf(double change, double previousClose) {
  if (change == 0 || previousClose == 0) return 0;
  // With change 0.5 and previous close 30 the percent is 1.666..., stored as 1.67.
  const double percent = change / previousClose * 100;
  const double rounded = DecimalText::fixed(percent, 2).toDouble();
  return std::isfinite(rounded) ? rounded : 0.0;
}

}  // namespace

std::optional<KLineInfo> JWDataUtil::parseKLineStr(const QString& text) {
  const QStringList fields = text.split(u'|');
  KLineInfo info;
  if (fields.size() < 7) {
    logBadRecord("K-line", text);
    return std::nullopt;
  }
  info.close = readDecimal(fields[0]);
  info.high = readDecimal(fields[1]);
  info.thirdValue = readDecimal(fields[2]);
  info.low = readDecimal(fields[3]);
  info.open = readDecimal(fields[4]);
  info.volume = readInteger(fields[5]);
  info.timeStr = fields[6];
  const std::optional<qint64> time = readLocalTime(info.timeStr);
  if (!time) {
    logBadRecord("K-line", text);
    return std::nullopt;
  }
  info.time = *time;
  return info;
}

// An empty input gives an empty list, not a failure. A bad record discards the candles already
// read.
std::optional<QList<KLineInfo>> JWDataUtil::parseKLineList(const QStringList& texts) {
  QList<KLineInfo> list;
  list.reserve(texts.size());
  for (const QString& text : texts) {
    std::optional<KLineInfo> info = parseKLineStr(text);
    if (!info) return std::nullopt;
    list.append(std::move(*info));
  }
  return list;
}

std::optional<MinuteChartParamInfo> JWDataUtil::parseMinuteStr(const QString& text) {
  MinuteChartParamInfo result;
  double previousClose = 0;
  const QStringList records = text.split(u'+');
  for (qsizetype r = 0; r < records.size(); ++r) {
    QStringList fields = records[r].split(u'|');
    // Short pieces, such as the empty one after a trailing "+", are skipped without failing the
    // parse, unlike a bad time. Empty text therefore gives an empty list with preClose unset.
    if (fields.size() < 4) continue;
    MinuteInfo point;
    // Only the first record may carry the previous close in front. Removing it leaves average,
    // price, volume, time, the layout of the later records. In the four-field form the first
    // point's change is thus 0.
    if (r == 0) {
      // The four-field form carries no previous close: the price stands in.
      if (fields.size() == 4) fields.prepend(fields[1]);
      previousClose = readDecimal(fields[0]);
      result.preClose = previousClose;
      fields.removeFirst();
    }
    point.avgPrice = readDecimal(fields[0]);
    point.price = readDecimal(fields[1]);
    point.volume = readInteger(fields[2]);
    point.timeStr = fields[3];
    const std::optional<qint64> time = readLocalTime(point.timeStr);
    if (!time) {
      logBadRecord("time-sharing", records[r]);
      return std::nullopt;
    }
    point.time = *time;
    point.change = point.price - previousClose;
    point.changePercent = changePercentOf(point.change, previousClose);
    result.list.append(std::move(point));
  }
  return result;
}

QRgb JWDataUtil::getKLineUpDownColor(qsizetype index, const QList<KLineInfo>& list) {
  if (index < 0 || index >= list.size()) return jw_chart_config::pColor;
  const KLineInfo& candle = list[index];
  if (candle.open > candle.close) return jw_chart_config::dnColor;
  if (candle.open < candle.close) return jw_chart_config::upColor;
  // Open equals close here, so the previous close decides: 10 after 10.5 is dnColor. Candle 0 is
  // compared with 0, so a positive price gives upColor.
  const double previousClose = index > 0 ? list[index - 1].close : 0.0;
  if (candle.close > previousClose) return jw_chart_config::upColor;
  if (candle.close == previousClose) return jw_chart_config::pColor;
  return jw_chart_config::dnColor;
}
