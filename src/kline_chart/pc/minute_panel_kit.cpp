/*
 * Draws the plot's grid and the pointer's vertical line, taking horizontal positions from the
 * shared geometry and heights from the caller.
 */
#include "kline_chart/pc/minute_panel_kit.h"

#include <QPainter>

#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/minute_pane_input.h"

namespace MinutePanelKit {

void drawGrid(QPainter& painter, const ChartStyle& style, const MinuteGeometry& g, double hp) {
  const double left = MinuteGeometry::kLeftMargin;
  const double w = g.plotWidth;
  ChartPaintKit::drawFrame(painter, style.gridLine, left, 0, g.plotRight(), hp);
  // The dashes stand at the quarters of the plot: for a width of 240 they are at x = 130, 190 and
  // 250.
  ChartPaintKit::drawVerticalDashes(painter, style.gridLine, {left + w / 4, left + w / 2, left + 3 * w / 4}, 0, hp);
}

// With `showCross` set, `pointSlots` and `style` are dereferenced unchecked, so callers must rule
// out a blank input first. The line stands at the centre of the selected point's slot, not at the
// pointer itself.
std::optional<MinuteGeometry::Cross> drawCrossLine(QPainter& painter, const MinutePaneInput& in,
                                                   const MinuteGeometry& g, double hp) {
  if (!in.showCross) return std::nullopt;
  const std::optional<MinuteGeometry::Cross> cross = g.cross(*in.pointSlots, in.hoverX);
  if (!cross) return std::nullopt;
  const double x = g.slotCentre(cross->slot);
  painter.setPen(ChartPaintKit::linePen(in.style->crosshair));
  painter.drawLine(QLineF(x, 0, x, hp));
  return cross;
}

}  // namespace MinutePanelKit
