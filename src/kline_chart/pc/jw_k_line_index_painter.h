#pragma once

#include <QSizeF>

#include "kline_chart/pc/jw_k_line_vol_type.h"
#include "kline_chart/pc/k_line_pane_input.h"

class QPainter;
struct KLineWindow;

// The candlestick chart's indicator pane: MACD, KDJ, BOLL (candles with
// Bollinger bands) or RSI of the visible candles, the range right of the plot,
// the dates of the first and last visible candle under it, the cross-hair line
// with its date label and the indicator legend.
class JWKLineIndexPainter {
 public:
  static constexpr double kLegendBand = 20;
  static constexpr double kDateBand = 20;

  struct Range {
    double max = 0;
    double min = 0;
  };

  JWKLineIndexPainter(const KLinePaneInput& input, JWKLineVolType volType) : in_(input), volType_(volType) {}

  void paint(QPainter& painter, QSizeF size) const;

  // The value range of the indicator over the visible candles; a range of no
  // height or not finite is widened by 1 on both sides.
  static Range valueRange(const QList<KLineInfo>& list, const KLineWindow& window, JWKLineVolType type);

 private:
  struct Plot;
  void drawMACD(QPainter& painter, const Plot& plot) const;
  void drawKDJ(QPainter& painter, const Plot& plot) const;
  void drawBOLL(QPainter& painter, const Plot& plot) const;
  void drawRSI(QPainter& painter, const Plot& plot) const;
  void drawDates(QPainter& painter, const Plot& plot) const;
  void drawLeftText(QPainter& painter, const Plot& plot) const;
  void drawCrossLine(QPainter& painter, const Plot& plot) const;
  void drawTopText(QPainter& painter, const KLineWindow& window) const;

  KLinePaneInput in_;
  JWKLineVolType volType_;
};
