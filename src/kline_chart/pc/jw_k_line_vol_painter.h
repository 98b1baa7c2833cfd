#pragma once

#include <QSizeF>

#include "kline_chart/pc/k_line_pane_input.h"

class QPainter;
struct KLineWindow;

// The candlestick chart's volume pane: one bar per visible candle in the
// candle's rise or fall colour, the largest volume and 0 right of the plot,
// the vertical cross-hair line and the volume legend.
class JWKLineVolPainter {
 public:
  static constexpr double kLegendBand = 20;

  explicit JWKLineVolPainter(const KLinePaneInput& input) : in_(input) {}

  void paint(QPainter& painter, QSizeF size) const;

  // Largest visible volume, 100 when all are 0.
  static double maxVolume(const QList<KLineInfo>& list, const KLineWindow& window);

 private:
  void drawBars(QPainter& painter, const KLineWindow& window, double maxValue, double hp) const;
  void drawTopText(QPainter& painter, const KLineWindow& window) const;

  KLinePaneInput in_;
};
