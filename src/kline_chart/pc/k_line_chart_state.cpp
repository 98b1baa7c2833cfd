/*
 * Turns pointer, wheel, pinch and drag input into scroll, zoom and hover values. Zoom sets the
 * slot width, and the slot width sets the scroll limit, so host updates and zoom steps end in
 * fitScroll. Drag and pinch exclude each other through isDrag and isScale.
 */
#include "kline_chart/pc/k_line_chart_state.h"

#include <algorithm>
#include <cmath>

#include "kline_chart/pc/k_line_window.h"

void KLineChartState::update(int candleCount, double width, bool resetScroll, double windowWidth) {
  if (resetScroll) scrollX = 0;
  // Taken from the host only while still 0; later widths come from measure().
  if (chartWidth == 0) {
    chartWidth = std::isinf(width) ? windowWidth : width;
    leftOffset = (windowWidth - chartWidth) / 2;
  }
  candleCount_ = candleCount;
  fitScroll();
}

void KLineChartState::fitScroll() {
  const double s = slot();
  // 300 candles of 10 pixels in a width of 800 give (300 - 80) * 10 + 200 = 2400. A short list can
  // make it negative.
  maxScroll = (candleCount_ - std::trunc(chartWidth / s)) * s + kScrollSlack;
}

void KLineChartState::hoverCandlePane(double p) {
  hoverX = p - leftOffset;
  if (p >= chartWidth + leftOffset) hoverX = chartWidth + leftOffset;
}

void KLineChartState::hoverLowerPane(double p) {
  hoverX = p - KLineWindow::kLeftMargin;
  if (p - KLineWindow::kLeftMargin >= chartWidth) hoverX = chartWidth;
}

void KLineChartState::enterCandlePane(double p, double laidOutWidth) {
  showCross = true;
  measure(laidOutWidth);
  hoverCandlePane(p);
}

void KLineChartState::enterLowerPane(double p) {
  showCross = true;
  hoverLowerPane(p);
}

bool KLineChartState::dragUpdate(double dx, bool canLoadMore) {
  // A negative limit must leave here, since std::clamp needs its lower bound not above the upper.
  if (isScale || maxScroll < 0) return false;
  scrollX = std::clamp(scrollX + dx, 0.0, maxScroll);
  return canLoadMore && maxScroll - scrollX < kLoadMoreDistance;
}

bool KLineChartState::wheel(double deltaY) {
  if (isDrag) return false;
  const double step = deltaY < 0 ? kWheelStep : -kWheelStep;
  scale = std::clamp(baseScale + step, kMinScale, kMaxScale);
  baseScale = scale;
  fitScroll();
  return true;
}

bool KLineChartState::pinchUpdate(double factor) {
  if (isDrag || showCross || !std::isfinite(factor)) return false;
  // The factor applies to the zoom at the start of the pinch, so baseScale stays fixed until
  // pinchEnd.
  scale = std::clamp(baseScale * factor, kMinScale, kMaxScale);
  fitScroll();
  return true;
}

void KLineChartState::pinchEnd() {
  isScale = false;
  baseScale = scale;
}

void KLineChartState::nextIndicator() { indexTypeIndex = (indexTypeIndex + 1) % static_cast<int>(indexTypes.size()); }

void KLineChartState::locateHoverCandle(const QList<KLineInfo>& list, double paneWidth) {
  const KLineWindow window = KLineWindow::of(paneWidth, static_cast<int>(list.size()), scale, scrollX);
  const std::optional<int> idx = window.candleCross(hoverX);
  if (!idx) {
    hoverCandle.reset();
    hoverPreClose = 0;
    return;
  }
  const int index = window.first + *idx;
  hoverCandle = list[index];
  // The oldest candle has no predecessor and gets 0.
  hoverPreClose = index > 0 ? list[index - 1].close : 0.0;
}
