/*
 * Works out which candles fit a pane and maps a pointer position back to one of them. Window
 * positions count from 0 at the left; adding `first` gives the list index.
 */
#include "kline_chart/pc/k_line_window.h"

#include <algorithm>
#include <cmath>

KLineWindow KLineWindow::of(double paneWidth, int count, double scale, double scrollX) {
  KLineWindow w;
  w.slot = kSlotPerScale * scale;
  w.plotWidth = paneWidth - kLeftMargin - kRightMargin;
  w.count = std::max(count, 0);
  const double fit = w.slot > 0 ? std::trunc(w.plotWidth / w.slot) : 0;
  w.n = static_cast<int>(std::clamp(fit, 0.0, static_cast<double>(w.count)));
  const double skip = w.slot > 0 ? std::trunc(scrollX / w.slot) : 0;
  // Stops the scroll at the oldest candle. Clamping before the cast keeps the value within int.
  w.skip = static_cast<int>(std::clamp(skip, 0.0, static_cast<double>(w.count - w.n)));
  // 300 candles with 80 visible and 5 skipped start at index 215.
  w.first = w.count - w.n - w.skip;
  return w;
}

std::optional<int> KLineWindow::candleCross(double hoverX) const {
  if (n <= 0 || !std::isfinite(hoverX)) return std::nullopt;
  // One left of the slot under the pointer.
  const double idx = std::trunc((hoverX - kLeftMargin) / slot) - 1;
  return static_cast<int>(std::clamp(idx, 0.0, static_cast<double>(n - 1)));
}

std::optional<int> KLineWindow::lowerCross(double hoverX) const {
  if (n <= 0 || !std::isfinite(hoverX)) return std::nullopt;
  double x = std::min(hoverX, plotWidth + kLeftMargin);
  if (x <= 0) x = 0;
  double idx = std::trunc((x - kLeftMargin) / slot) - 1;
  idx = std::clamp(idx, 0.0, static_cast<double>(kLowerCrossLimit));
  return static_cast<int>(std::min(idx, static_cast<double>(count - 1)));
}
