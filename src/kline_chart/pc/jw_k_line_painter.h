#pragma once

#include <QSizeF>

#include <optional>

#include "kline_chart/pc/k_line_pane_input.h"

class QPainter;
struct KLineWindow;

// The candle pane: frame and dashed grid, candles, MA5/MA10/MA30, the padded
// price range right of the plot, the cross-hair with its price label and the
// moving-average legend.
class JWKLinePainter {
 public:
  struct Range {
    double max = 0;
    double min = 0;
  };

  explicit JWKLinePainter(const KLinePaneInput& input) : in_(input) {}

  void paint(QPainter& painter, QSizeF size) const;

  // The padded price range of the visible candles; nothing when no candle
  // has a positive low or average.
  static std::optional<Range> priceRange(const QList<KLineInfo>& list, const KLineWindow& window, double paddingRatio);

 private:
  void drawCandles(QPainter& painter, const KLineWindow& window, const Range& range, double h) const;
  void drawMALines(QPainter& painter, const KLineWindow& window, const Range& range, double h) const;
  void drawRightText(QPainter& painter, const KLineWindow& window, const Range& range, double h) const;
  void drawCrossLine(QPainter& painter, const KLineWindow& window, const Range& range, QSizeF size) const;
  void drawTopText(QPainter& painter, const KLineWindow& window) const;

  KLinePaneInput in_;
};
