#pragma once

#include <QString>
#include <QtGlobal>

// One point of the time-sharing chart. A new record has every number 0 and an
// empty time text.
struct MinuteInfo {
  qint64 time = 0;  // epoch milliseconds of the minute
  QString timeStr;  // yyyyMMddHHmmss
  double price = 0;
  qint64 volume = 0;
  double avgPrice = 0;       // average price of the day so far
  double changePercent = 0;  // against the previous close, 2 decimals
  double change = 0;         // price minus previous close
  double rsi = 0;            // RSI(7)
};
