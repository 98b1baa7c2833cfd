/*
 * Keeps the day's points with their slots and computes the scale lazily, at most once per
 * setParam. Pointer calls touch only hoverX and showCross.
 */
#include "kline_chart/pc/minute_chart_state.h"

#include <algorithm>
#include <cmath>

#include "kline_chart/jw_data_util.h"
#include "kline_chart/pc/chart_metrics.h"

void MinuteChartState::setParam(const MinuteChartParamInfo& param, double paddingRatio) {
  param_ = param;
  paddingRatio_ = paddingRatio;
  range_.reset();
  pointSlots_.clear();
  pointSlots_.reserve(param_.list.size());
  for (const MinuteInfo& point : param_.list) {
    // An entry is appended even without a slot, so pointSlots_ keeps the list's indexes.
    std::optional<int> slot;
    if (param_.map) slot = param_.map->slotOf(JWDataUtil::getMinuteCountByMilliseconds(point.time));
    pointSlots_.append(slot);
  }
}

const MinuteRange& MinuteChartState::range() {
  if (!range_) {
    range_ = computeRange(param_, paddingRatio_);
    ++rangeComputations_;
  }
  return *range_;
}

void MinuteChartState::enter(double x) {
  showCross = true;
  hoverX = x;
}

void MinuteChartState::move(double x, double windowWidth) { hoverX = x >= windowWidth ? windowWidth : x; }

MinuteRange MinuteChartState::computeRange(const MinuteChartParamInfo& param, double paddingRatio) {
  MinuteRange r;
  for (const MinuteInfo& point : param.list) {
    for (double v : {point.price, point.avgPrice}) {
      if (!std::isfinite(v)) continue;
      r.max = std::max(r.max, v);
      r.min = std::min(r.min, v);
    }
    r.maxVolume = std::max(r.maxVolume, static_cast<double>(point.volume));
  }
  if (r.maxVolume == 0) r.maxVolume = ChartMetrics::kEmptyVolumeScale;
  if (std::isinf(r.min)) return r;  // no price at all: nothing to scale
  // A flat day would have no height: 10 and 10 become 9.9 and 10.1.
  if (r.max == r.min) {
    r.min *= 0.99;
    r.max *= 1.01;
  }
  // Without a previous close the day is centred on its own middle.
  const bool hasPreClose = param.preClose && *param.preClose != 0 && std::isfinite(*param.preClose);
  const double p = hasPreClose ? *param.preClose : (r.max + r.min) / 2;
  // The larger deviation is used on both sides to keep p in the middle. With p 10, max 10.5, min
  // 9.8 and ratio 0.08, c is 0.5, maxPercent 5 and pad 0.08, so the range becomes 9.42 to 10.58.
  const double c = std::max(std::abs(r.max - p), std::abs(r.min - p));
  if (hasPreClose) r.maxPercent = c / p * 100;
  const double pad = 2 * c * paddingRatio;
  r.max = p + c + pad;
  r.min = p - c - pad;
  return r;
}
