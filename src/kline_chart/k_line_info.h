#pragma once

#include <QString>
#include <QtGlobal>

// One candle and the indicator values computed for it. A new record has every
// number 0 and an empty time text.
struct KLineInfo {
  qint64 time = 0;  // epoch milliseconds of the local time in timeStr
  QString timeStr;  // yyyyMMddHHmmss
  double close = 0;
  double high = 0;
  double thirdValue = 0;  // kept from the record text, drawn by no chart
  double low = 0;
  double open = 0;
  qint64 volume = 0;
  double ma5 = 0, ma10 = 0, ma20 = 0, ma30 = 0;
  double ema5 = 0, ema10 = 0, ema20 = 0, ema30 = 0;
  double dif = 0, dea = 0, macd = 0;
  double bollUp = 0, bollMid = 0, bollDn = 0;
  double rsi = 0;  // RSI(24)
  double k = 0, d = 0, j = 0;
  double roc = 0;  // 12-candle rate of change in percent
};
