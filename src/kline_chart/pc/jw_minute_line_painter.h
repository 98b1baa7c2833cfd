#pragma once

#include <QSizeF>

#include "kline_chart/pc/minute_pane_input.h"

class QPainter;
struct MinuteGeometry;

// The time-sharing price panel: price and average lines about the previous
// close, prices left and percents right of the plot, the cross-hair and the
// legend with coloured squares.
class JWMinuteLinePainter {
 public:
  explicit JWMinuteLinePainter(const MinutePaneInput& input) : in_(input) {}

  void paint(QPainter& painter, QSizeF size) const;

 private:
  void drawLines(QPainter& painter, const MinuteGeometry& g, double h) const;
  void drawLeftText(QPainter& painter, double h) const;
  void drawRightText(QPainter& painter, const MinuteGeometry& g, double h) const;
  // The legend ends before `limit`, where the percent labels stand.
  void drawTopText(QPainter& painter, int point, double limit) const;

  MinutePaneInput in_;
};
