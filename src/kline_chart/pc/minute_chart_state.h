#pragma once

#include <QList>

#include <cmath>
#include <limits>
#include <optional>

#include "kline_chart/minute_chart_param_info.h"

// The price, percent and volume scale of a time-sharing day.
struct MinuteRange {
  double max = 0;
  double min = std::numeric_limits<double>::infinity();
  // Largest deviation from the previous close in percent; nothing without a
  // previous close (absent or 0), when the percent labels read "--".
  std::optional<double> maxPercent;
  double maxVolume = 0;

  bool drawable() const { return std::isfinite(max) && std::isfinite(min) && max > min; }
};

// The state of a time-sharing chart: the day's parameter with the slot of
// each point, the range (computed once per parameter, so pointer moves reuse
// it) and the pointer.
class MinuteChartState {
 public:
  double hoverX = 0;
  bool showCross = false;

  // New parameters from the host: the range is computed afresh at the next
  // paint; the pointer stays.
  void setParam(const MinuteChartParamInfo& param, double paddingRatio);
  const MinuteChartParamInfo& param() const { return param_; }
  // Slot of each point's minute of day, nothing outside the sessions.
  const QList<std::optional<int>>& pointSlots() const { return pointSlots_; }
  const MinuteRange& range();
  int rangeComputations() const { return rangeComputations_; }

  void enter(double x);
  // The pointer's x, or the window width when at or beyond it.
  void move(double x, double windowWidth);
  void leave() { showCross = false; }

  static MinuteRange computeRange(const MinuteChartParamInfo& param, double paddingRatio);

 private:
  MinuteChartParamInfo param_;
  double paddingRatio_ = 0;
  QList<std::optional<int>> pointSlots_;
  std::optional<MinuteRange> range_;
  int rangeComputations_ = 0;
};
