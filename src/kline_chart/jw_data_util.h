#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

#include "kline_chart/k_line_info.h"
#include "kline_chart/minute_chart_param_info.h"
#include "kline_chart/minute_info.h"
#include "kline_chart/minute_map.h"

// Static operations behind every chart: parsing the reply texts, the
// indicator mathematics and the trading-session time arithmetic. Times are
// epoch milliseconds read in the machine's local time zone. Nothing here
// throws; a failure is an empty optional.
class JWDataUtil {
 public:
  JWDataUtil() = delete;

  // ---- Records -----------------------------------------------------------

  // One candle from "close|high|third|low|open|volume|yyyyMMddHHmmss".
  // Nothing when fewer than seven fields or the time does not read.
  static std::optional<KLineInfo> parseKLineStr(const QString& text);
  // Candle records in the given order; one bad record fails them all.
  static std::optional<QList<KLineInfo>> parseKLineList(const QStringList& texts);
  // The day's time-sharing text ("+"-separated records). Nothing when a time
  // field does not read.
  static std::optional<MinuteChartParamInfo> parseMinuteStr(const QString& text);
  // upColor, pColor or dnColor of jw_chart_config for candle `index`.
  static QRgb getKLineUpDownColor(qsizetype index, const QList<KLineInfo>& list);

  // ---- Indicators --------------------------------------------------------

  // Every indicator of every candle, from candle 0, in one pass; the results
  // are bit-identical to running the seven passes below in order.
  static void calculate(QList<KLineInfo>& list);

  // The running values of the whole pass just before the newest candle, so
  // that a live update recomputes the newest candle alone with the very
  // operations of the whole pass (each indicator at candle n depends only on
  // the window ending at n and on the values carried from n - 1).
  class IndicatorCarry {
   public:
    IndicatorCarry();
    ~IndicatorCarry();
    IndicatorCarry(const IndicatorCarry&) = delete;
    IndicatorCarry& operator=(const IndicatorCarry&) = delete;

   private:
    friend class JWDataUtil;
    struct State;
    std::unique_ptr<State> state_;
    qsizetype index_ = -1;  // the candle the state stands before
  };
  // The whole pass, leaving in `beforeLast` (may be null) the state before
  // the newest candle.
  static void calculate(QList<KLineInfo>& list, IndicatorCarry* beforeLast);
  // After the newest candle changed, or one candle was appended, since the
  // carry was taken: recomputes the newest candle only (anything else: the
  // whole pass). Bit for bit the values of `calculate`.
  static void calculateLast(QList<KLineInfo>& list, IndicatorCarry& beforeLast);
  static void calcMA(QList<KLineInfo>& list);
  static void calcEMA(QList<KLineInfo>& list);
  static void calcBOLL(QList<KLineInfo>& list);  // reads ma20
  static void calcMACD(QList<KLineInfo>& list);
  static void calcRSI(QList<KLineInfo>& list);
  static void calcKDJ(QList<KLineInfo>& list);
  static void calcROC(QList<KLineInfo>& list);
  // RSI(7) of every time-sharing point.
  static void calcMinuteRSI(QList<MinuteInfo>& list);

  // ---- Trading sessions --------------------------------------------------

  // Minute of day of "HH:mm".
  static std::optional<int> getTimeMinuteCount(const QString& hhmm);
  static int getMinuteCountByMilliseconds(qint64 time);
  // The minute map of a session text (see MinuteMap).
  static std::optional<MinuteMap> buildMinuteMap(const QString& tradeTimes);
  // True when the time's minute lies in no session.
  static std::optional<bool> isTimeOut(const QString& tradeTimes, qint64 time);
  // The last session (as written) that contains the time, or "".
  static std::optional<QString> getChangci(const QString& tradeTimes, qint64 time);
  // The time itself inside a session, else moved back to the end of the last
  // session that began before it, else 0.
  static std::optional<qint64> getJiaoYi(const QString& tradeTimes, qint64 time);
  // Offset in minutes from the start of the time's session, cut at the
  // session's length when the period would pass its end.
  static std::optional<int> getStartTime(const QString& tradeTimes, qint64 time, int period, int stockType);
  // End of the period of chart type kType (1..6) that contains the time.
  static std::optional<qint64> calTime(const QString& tradeTimes, qint64 time, int kType, int stockType);
  // End of the Hong Kong one-hour period that contains the time; nothing when
  // the time's minute has no slot.
  static std::optional<qint64> calTime2(const QString& tradeTimes, const MinuteMap& map, qint64 time, int kType);
  // End of the US one-hour period that contains the time (may be next day).
  static std::optional<qint64> calTime3(const MinuteMap& map, qint64 time, int kType);
  static int getKey(const MinuteMap& map, int slot) { return map.key(slot); }

  // Period in minutes of chart types 1-5; an unknown type counts as 1.
  static int periodMinutes(int kType);
};
