#pragma once

#include <QSizeF>

#include "kline_chart/pc/minute_pane_input.h"

class QPainter;
struct MinuteGeometry;

// The time-sharing volume panel: a bar per minute in the rise or fall
// colour, the largest volume and 0 right of the plot, the cross-hair line and
// the volume and amount legend.
class JWVolPainter {
 public:
  static constexpr double kLegendBand = 20;

  explicit JWVolPainter(const MinutePaneInput& input) : in_(input) {}

  void paint(QPainter& painter, QSizeF size) const;

 private:
  void drawBars(QPainter& painter, const MinuteGeometry& g, double hp) const;
  void drawTopText(QPainter& painter, int point) const;

  MinutePaneInput in_;
};
