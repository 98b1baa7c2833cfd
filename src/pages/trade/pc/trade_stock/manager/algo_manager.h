#pragma once

#include "services/bean/trade/algo_time_info.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// What the order screens share for algorithmic orders: the default time
// window, the window texts "yyyy-MM-dd HH:mm" (local time), the seconds of
// continuous trading in a window and the sub-order size check. Stateless;
// "now" is the clock seam's. Market type 3 is the Shanghai/Shenzhen A-share
// market, which pauses for lunch from 11:30 to 13:00.
class AlgoManager {
 public:
  AlgoManager() = delete;

  static constexpr qint64 kAShares = 3;
  // Algorithm types (the forms' order-type index).
  static constexpr qint64 kTwap = 1;
  static constexpr qint64 kVwap = 2;
  static constexpr qint64 kTrigger = 3;

  static QString dateString(const QDateTime& time);
  // A window text as a local date-time; invalid when it does not read.
  static QDateTime parse(const QString& text);
  // The text read as a window time and written "HH:mm"; empty when it does
  // not read.
  static QString formatTime(const QString& text);

  // a − b in whole seconds, truncated toward zero.
  static qint64 getTimeSeconds(const QDateTime& a, const QDateTime& b);
  // Whether a is not at least one whole second before b.
  static bool differenceTime(const QDateTime& a, const QDateTime& b);

  // [start, end] of a new algorithmic order (market type 0 counts as 3).
  static QStringList onInitTimeArea(qint64 marketType);
  // [start, end] of the option order dialogs' order time.
  static QStringList getQueryTimeArea(qint64 marketType);

  // Seconds of continuous A-share trading between start and end, with their
  // seconds dropped and the lunch break of the start's day left out;
  // negative when the end lies before the start. `diagnose` writes which of
  // the window's cases applied to the console.
  static qint64 continuousSeconds(const QDateTime& end, const QDateTime& start, bool diagnose = false);
  // Whether the window holds any continuous trading (end first); an end
  // before the start passes, the window checks test that order.
  static bool canContinueOrder(const QDateTime& end, const QDateTime& start);

  // Interval (seconds) and size limit (shares) of one sub-order for an
  // algorithm type, from the configuration or its defaults; a value that is
  // no decimal integer, and an interval of 0 or less, take the default.
  struct SubOrderRule {
    qint64 interval = 20;
    qint64 limit = 30000;
  };
  static SubOrderRule subOrderRule(const std::optional<AlgoTimeInfo>& config, qint64 algoType);

  // Whether one sub-order stays within its limit when `quantity` is split
  // over the window (end text first). A window without seconds (or a text
  // that does not read) passes; a Trigger order compares the whole quantity.
  static bool getTWapSubOrdersNum(const std::optional<AlgoTimeInfo>& config, const QString& endText,
                                  const QString& startText, qint64 marketType, qint64 quantity, qint64 algoType);
};
