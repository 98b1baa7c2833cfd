#pragma once

#include <QList>

#include "kline_chart/k_line_info.h"

// Input of the candlestick chart.
struct KLineChartParamInfo {
  QList<KLineInfo> list;  // oldest first
  int decimals = 2;       // decimals of shown prices
  // Selected chart tab: 1 one minute, 2 five, 3 ten, 4 thirty, 5 sixty, 6 day.
  int chartType = 1;
};
