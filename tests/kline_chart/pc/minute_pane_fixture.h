#pragma once

#include "kline_chart/pc/minute_chart_state.h"
#include "kline_chart/pc/minute_pane_input.h"

// The painters' input as the time-sharing chart builds it from its state.
inline MinutePaneInput minutePaneInput(MinuteChartState& state, const ChartStyle& style, bool showChange = true) {
  MinutePaneInput in;
  in.param = &state.param();
  in.pointSlots = &state.pointSlots();
  in.range = &state.range();
  in.style = &style;
  in.showCross = state.showCross;
  in.hoverX = state.hoverX;
  in.showChange = showChange;
  return in;
}
