/*
 * Divides the plot into equal minute slots and maps a pointer position back to a point. A position
 * is first limited to the plot, then matched against the point slots, and a match without a slot
 * gives way to an earlier point that has one.
 */
#include "kline_chart/pc/minute_geometry.h"

#include <algorithm>
#include <cmath>

MinuteGeometry MinuteGeometry::of(double panelWidth, int totalMinutes) {
  MinuteGeometry g;
  g.panelWidth = panelWidth;
  g.plotWidth = panelWidth - kLeftMargin - kRightMargin;
  g.slot = totalMinutes > 0 ? g.plotWidth / totalMinutes : 0;
  return g;
}

std::optional<int> MinuteGeometry::pointIndex(const QList<std::optional<int>>& pointSlots, double x) const {
  if (pointSlots.isEmpty() || !(slot > 0) || !std::isfinite(x)) return std::nullopt;
  // With a panel 370 wide and 240 minutes a slot is 1 wide: x = 100.5 truncates to 30, so k is 29,
  // and the right edge, x = 310, gives 239, the last slot.
  const double k = std::trunc((x - kLeftMargin) / slot) - 1;
  int found = -1;
  for (int i = 0; i < pointSlots.size(); ++i) {
    if (pointSlots[i] && *pointSlots[i] == k) {
      found = i;
      break;
    }
  }
  // A match at index 0 also takes this walk, which can move on to following points that have no
  // slot or repeat the same one.
  if (found <= 0) {
    found = 0;
    for (int i = 0; i < pointSlots.size(); ++i) {
      if (pointSlots[i] && *pointSlots[i] > k) break;
      found = i;
    }
  }
  return std::clamp(found, 0, static_cast<int>(pointSlots.size()) - 1);
}

std::optional<MinuteGeometry::Cross> MinuteGeometry::cross(const QList<std::optional<int>>& pointSlots,
                                                           double hoverX) const {
  const double x = std::clamp(hoverX, 0.0, plotRight());
  std::optional<int> index = pointIndex(pointSlots, x);
  if (!index) return std::nullopt;
  for (int i = *index; i >= 0; --i) {
    if (pointSlots[i]) return Cross{i, *pointSlots[i]};
  }
  return std::nullopt;
}
