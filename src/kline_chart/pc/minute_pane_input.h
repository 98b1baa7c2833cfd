#pragma once

#include <QList>

#include <optional>

#include "kline_chart/minute_chart_param_info.h"

struct ChartStyle;
struct MinuteRange;

// What the three time-sharing painters read at one paint.
struct MinutePaneInput {
  const MinuteChartParamInfo* param = nullptr;
  const QList<std::optional<int>>* pointSlots = nullptr;  // slot of each point
  const MinuteRange* range = nullptr;
  const ChartStyle* style = nullptr;
  bool showCross = false;
  bool showChange = true;  // price legend: change and change percent
  double hoverX = 0;

  // Nothing to draw: no points or no slots.
  bool blank() const {
    return !param || !pointSlots || !range || !style || param->list.isEmpty() || param->totalMinutes <= 0;
  }
};
