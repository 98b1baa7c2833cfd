/*
 * Draws the price pane: grid, candles, moving averages, price labels, cross-hair and legend. paint
 * works out the visible window, then asks priceRange for the padded price span; candles, curves,
 * labels and cross-hair all map prices through that one span, so they line up. When there is no
 * usable span these four are left out, while the grid and the legend still appear. Later steps
 * paint over earlier ones, which puts the curves above the candles and the cross-hair above both.
 */
#include "kline_chart/pc/jw_k_line_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>

#include "kline_chart/jw_data_util.h"
#include "kline_chart/pc/chart_metrics.h"
#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "kline_chart/pc/k_line_window.h"

namespace {

constexpr double kBodyWidth = 8.5;  // × scale
constexpr double kWickWidth = 1.5;  // × scale
constexpr QPointF kLegendAt{15, 5};

// Maps range.max to 0 and range.min to h, as y grows downward. With a range of 99.2 to 110.8 and h
// 350, a price of 105 lies halfway, at 175. The range must have a height above zero, which
// priceRange checks.
double candleY(const JWKLinePainter::Range& range, double h, double value) {
  return h * (1 - (value - range.min) / (range.max - range.min));
}

}  // namespace

std::optional<JWKLinePainter::Range> JWKLinePainter::priceRange(const QList<KLineInfo>& list, const KLineWindow& window,
                                                                double paddingRatio) {
  double max = 0;
  double min = std::numeric_limits<double>::infinity();
  for (int i = 0; i < window.n; ++i) {
    const KLineInfo& c = list[window.first + i];
    // ma20 widens the range although drawMALines does not draw it.
    for (double v : {c.high, c.ma5, c.ma10, c.ma20, c.ma30}) {
      if (std::isfinite(v)) max = std::max(max, v);
    }
    for (double v : {c.low, c.ma5, c.ma10, c.ma20, c.ma30}) {
      // Lows and averages of 0 are ignored here; a single one would pull the minimum to 0 and
      // squeeze the candles against the top.
      if (std::isfinite(v) && v > 0) min = std::min(min, v);
    }
  }
  if (std::isinf(min)) return std::nullopt;
  // A single price of 100 is spread to 99 and 101 before the padding is taken, as padding a span
  // of 0 would add nothing.
  if (max == min) {
    min *= 0.99;
    max *= 1.01;
  }
  // A span of 100 to 110 with ratio 0.08 gets 0.8 on each side, so the range becomes 99.2 to
  // 110.8.
  const double d = (max - min) * paddingRatio;
  Range range{max + d, min - d};
  // Also catches a maximum below the minimum, as when the lows are positive but highs and averages
  // are all 0.
  if (!std::isfinite(range.max) || !std::isfinite(range.min) || !(range.max > range.min)) return std::nullopt;
  return range;
}

void JWKLinePainter::paint(QPainter& painter, QSizeF size) const {
  if (!in_.list || in_.list->isEmpty() || !in_.style) return;
  const ChartStyle& style = *in_.style;
  const double h = size.height();
  const KLineWindow window = KLineWindow::of(size.width(), static_cast<int>(in_.list->size()), in_.scale, in_.scrollX);
  const double right = window.plotWidth + KLineWindow::kLeftMargin;
  painter.setRenderHint(QPainter::Antialiasing);
  ChartPaintKit::drawFrame(painter, style.gridLine, KLineWindow::kLeftMargin, 0, right, h);
  // With no visible candle the pane is just the frame, without grid or legend.
  if (window.n == 0) return;
  ChartPaintKit::drawHorizontalDashes(painter, style.gridLine, {h / 2, h / 4, 3 * h / 4}, KLineWindow::kLeftMargin,
                                      window.plotWidth);
  const double W = window.plotWidth;
  ChartPaintKit::drawVerticalDashes(painter, style.gridLine, {W / 2 + 10, W / 4 + 10, 3 * W / 4 + 10}, 0, h);
  if (const std::optional<Range> range = priceRange(*in_.list, window, in_.paddingRatio)) {
    drawCandles(painter, window, *range, h);
    drawMALines(painter, window, *range, h);
    drawRightText(painter, window, *range, h);
    if (in_.showCross) drawCrossLine(painter, window, *range, size);
  }
  drawTopText(painter, window);
}

void JWKLinePainter::drawCandles(QPainter& painter, const KLineWindow& window, const Range& range, double h) const {
  const auto [clipLeft, clipRight] = ChartPaintKit::clipXSpan(painter);
  const double body = kBodyWidth * in_.scale / 2;
  const double wick = kWickWidth * in_.scale / 2;
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < window.n; ++i) {
    const double x = window.centreX(i);
    // Leaves out candles that lie wholly outside the horizontal span being repainted.
    if (x + body < clipLeft || x - body > clipRight) continue;
    const int index = window.first + i;
    const KLineInfo& c = (*in_.list)[index];
    const double yOpen = candleY(range, h, c.open);
    const double yClose = candleY(range, h, c.close);
    const double yHigh = candleY(range, h, c.high);
    const double yLow = candleY(range, h, c.low);
    if (!std::isfinite(yOpen) || !std::isfinite(yClose) || !std::isfinite(yHigh) || !std::isfinite(yLow)) continue;
    // The colour lookup takes the position in the whole list, not the one in the window.
    painter.setBrush(in_.style->trend(JWDataUtil::getKLineUpDownColor(index, *in_.list)));
    const double top = std::min(yOpen, yClose);
    // The extra pixel keeps a candle with equal open and close visible as a bar 1 px high; the
    // wick below gets the same for equal high and low.
    const double bottom = std::max(yOpen, yClose) + 1;
    painter.drawRect(QRectF(QPointF(x - body, top), QPointF(x + body, bottom)));
    painter.drawRect(QRectF(QPointF(x - wick, yHigh), QPointF(x + wick, yLow + 1)));
  }
  painter.setBrush(Qt::NoBrush);
}

void JWKLinePainter::drawMALines(QPainter& painter, const KLineWindow& window, const Range& range, double h) const {
  const ChartStyle& style = *in_.style;
  const std::pair<double KLineInfo::*, const QColor*> lines[] = {
      {&KLineInfo::ma5, &style.line1}, {&KLineInfo::ma10, &style.line2}, {&KLineInfo::ma30, &style.line3}};
  for (const auto& [field, color] : lines) {
    QPainterPath path;
    bool started = false;
    for (int i = 0; i < window.n; ++i) {
      const double value = (*in_.list)[window.first + i].*field;
      const double y = candleY(range, h, value);
      // A zero average is skipped, in line with priceRange, since it would send the curve far
      // below the pane. The curve starts at the first usable value and bridges later gaps with a
      // straight line.
      if (value == 0 || !std::isfinite(y)) continue;
      const QPointF point(window.centreX(i), y);
      if (started) {
        path.lineTo(point);
      } else {
        path.moveTo(point);
        started = true;
      }
    }
    ChartPaintKit::strokePath(painter, path, *color);
  }
}

void JWKLinePainter::drawRightText(QPainter& painter, const KLineWindow& window, const Range& range, double h) const {
  const ChartStyle& style = *in_.style;
  const double x = window.plotWidth + KLineWindow::kLeftMargin + ChartMetrics::kLabelGap;
  const double right = window.plotWidth + KLineWindow::kLeftMargin + KLineWindow::kRightMargin;
  const auto label = [&](double value, double y) {
    ChartPaintKit::drawRightLabel(painter, style, x, right, y, ChartText::fixed(value, in_.decimals));
  };
  label(range.max, 5);
  // The mapping is linear, so the mean of the bounds belongs exactly at h / 2, where the middle
  // dashed line runs. The labels show the padded bounds, not the highest and lowest price.
  label((range.max + range.min) / 2, h / 2 - ChartMetrics::kMiddleLabelLift);
  label(range.min, h - ChartMetrics::kBottomLabelLift);
}

void JWKLinePainter::drawCrossLine(QPainter& painter, const KLineWindow& window, const Range& range,
                                   QSizeF size) const {
  const std::optional<int> idx = window.candleCross(in_.hoverX);
  if (!idx) return;
  const ChartStyle& style = *in_.style;
  const KLineInfo& candle = (*in_.list)[window.first + *idx];
  const double x = window.centreX(*idx);
  // The horizontal line sits at the candle's close, not at the pointer's height.
  const double y = candleY(range, size.height(), candle.close);
  if (!std::isfinite(y)) return;
  painter.setPen(ChartPaintKit::linePen(style.crosshair));
  const QLineF lines[] = {{0, y, size.width(), y}, {x, 0, x, size.height()}};
  painter.drawLines(lines, 2);
  painter.setPen(Qt::NoPen);
  painter.setBrush(style.crossDot);
  painter.drawEllipse(QPointF(x, y), ChartMetrics::kDotRadius, ChartMetrics::kDotRadius);
  const QString text = ChartText::priceMark(candle.close);
  const double half = ChartPaintKit::markWidth(style, text) / 2;
  // At the end of its line away from the pointer, unless the information box
  // lies there (the box too stands away from the pointer, 10 px from the left
  // edge): then at the other end, where it hides nothing but axis labels.
  double centreX = x >= size.width() / 2 ? half : size.width() - half;
  // In a pane 500 wide with a mark 60 wide, a cross-hair at x 400 puts the mark's centre at 30; if
  // the box covers that spot, the centre moves to 470. infoBox therefore has to be in this pane's
  // coordinates.
  if (ChartPaintKit::markBox(style, QPointF(centreX, y), text).intersects(in_.infoBox))
    centreX = size.width() - centreX;
  ChartPaintKit::drawMark(painter, style, QPointF(centreX, y), text);
}

void JWKLinePainter::drawTopText(QPainter& painter, const KLineWindow& window) const {
  // The last candle of the list stands in when no candle is under the cross-hair, even if it is
  // scrolled out of view.
  const KLineInfo* candle = &in_.list->last();
  if (in_.showCross) {
    if (const std::optional<int> idx = window.candleCross(in_.hoverX)) candle = &(*in_.list)[window.first + *idx];
  }
  const int d = in_.decimals;
  const QString text = QStringLiteral("MA5：") + ChartText::fixed(candle->ma5, d) + QStringLiteral("  MA10：") +
                       ChartText::fixed(candle->ma10, d) + QStringLiteral("  MA30：") +
                       ChartText::fixed(candle->ma30, d) + QStringLiteral("  ");
  const ChartStyle& style = *in_.style;
  ChartPaintKit::drawText(painter, style.legendFont, style.text, kLegendAt, text);
}
