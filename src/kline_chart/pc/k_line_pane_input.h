#pragma once

#include <QList>
#include <QRectF>

#include "kline_chart/k_line_info.h"

struct ChartStyle;

// What the three candlestick painters read at one paint: the chart's current
// values, never kept past the paint.
struct KLinePaneInput {
  const QList<KLineInfo>* list = nullptr;  // oldest first, indicators computed
  const ChartStyle* style = nullptr;
  bool showCross = false;
  int decimals = 2;
  int chartType = 1;  // 6: a day or longer, dates without time
  double scale = 1;
  double scrollX = 0;
  double hoverX = 0;
  double paddingRatio = 0;  // candle pane only
  // The candle information box over the candle pane, in its coordinates;
  // empty while it is hidden (candle pane only).
  QRectF infoBox;
};
