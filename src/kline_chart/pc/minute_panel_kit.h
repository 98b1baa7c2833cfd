#pragma once

#include <optional>

#include "kline_chart/pc/minute_geometry.h"

class QPainter;
struct ChartStyle;
struct MinutePaneInput;

// Steps the time-sharing volume and RSI panels share, drawn in the plot's
// coordinates (y 0 at the plot's top, hp its height).
namespace MinutePanelKit {

// The plot's frame and its three vertical dashed lines.
void drawGrid(QPainter& painter, const ChartStyle& style, const MinuteGeometry& g, double hp);
// The vertical cross-hair line while the pointer is over the chart; answers
// the selected point, nothing without one.
std::optional<MinuteGeometry::Cross> drawCrossLine(QPainter& painter, const MinutePaneInput& in,
                                                   const MinuteGeometry& g, double hp);

}  // namespace MinutePanelKit
