/*
 * Paints the price panel from one MinutePaneInput: frame and grid first, then the two lines and
 * the price labels, the percent labels, the cross-hair and last the legend. MinuteGeometry
 * supplies x from a point's slot and priceY supplies y from the range, so the lines and the
 * cross-hair dot agree. Whatever depends on the price scale is drawn only when the range is
 * drawable; the grid, percent labels and legend appear regardless.
 */
#include "kline_chart/pc/jw_minute_line_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "kline_chart/pc/chart_metrics.h"
#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "kline_chart/pc/minute_chart_state.h"
#include "kline_chart/pc/minute_geometry.h"
#include "kline_chart/pc/minute_legend.h"
#include "utils/translation/texts.h"

namespace {

constexpr double kPriceLegendX = 75;
constexpr double kPriceLegendTextTop = 5;
constexpr double kPriceLegendSquareTop = 8;
// Average prices land a hair below the decimal they mean.
constexpr double kAverageNudge = 0.000000001;

// Maps r.max to 0 and r.min to h, as y grows downwards: with min 9, max 11 and h 200, a value of
// 10.5 gives 200 * (1 - 0.75) = 50. Equal limits would divide by zero, so callers check drawable()
// first.
double priceY(const MinuteRange& r, double h, double value) { return h * (1 - (value - r.min) / (r.max - r.min)); }

}  // namespace

void JWMinuteLinePainter::paint(QPainter& painter, QSizeF size) const {
  // The legend below takes list.size() - 1 as an index, which needs at least one point.
  if (in_.blank()) return;
  const ChartStyle& style = *in_.style;
  const double h = size.height();
  const MinuteGeometry g = MinuteGeometry::of(size.width(), in_.param->totalMinutes);
  const double left = MinuteGeometry::kLeftMargin;
  painter.setRenderHint(QPainter::Antialiasing);
  ChartPaintKit::drawFrame(painter, style.gridLine, left, 0, g.plotRight(), h);
  // The dash at h / 2 marks the middle of the scale, which is the previous close when there is
  // one.
  ChartPaintKit::drawHorizontalDashes(painter, style.gridLine, {h / 4, h / 2, 3 * h / 4}, left, g.plotWidth);
  const double W = g.plotWidth;
  ChartPaintKit::drawVerticalDashes(painter, style.gridLine, {left + W / 4, left + W / 2, left + 3 * W / 4}, 0, h);
  const bool drawable = in_.range->drawable();
  if (drawable) {
    drawLines(painter, g, h);
    drawLeftText(painter, h);
  }
  drawRightText(painter, g, h);
  // Looked up even when the range is not drawable, because the legend follows the pointer too.
  const std::optional<MinuteGeometry::Cross> cross =
      in_.showCross ? g.cross(*in_.pointSlots, in_.hoverX) : std::nullopt;
  if (cross && drawable) {
    const double x = g.slotCentre(cross->slot);
    // The clamp keeps the dot inside the panel. A NaN price passes through it unchanged, and the
    // isfinite test below then drops the dot while the vertical line stays.
    const double y = std::clamp(priceY(*in_.range, h, in_.param->list[cross->point].price), 0.0, h);
    painter.setPen(ChartPaintKit::linePen(style.crosshair));
    painter.drawLine(QLineF(x, 0, x, h));
    if (std::isfinite(y)) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(style.crossDot);
      painter.drawEllipse(QPointF(x, y), ChartMetrics::kDotRadius, ChartMetrics::kDotRadius);
      painter.setBrush(Qt::NoBrush);
    }
  }
  // Without a cross-hair point the legend describes the latest point of the list.
  drawTopText(painter, cross ? cross->point : static_cast<int>(in_.param->list.size()) - 1,
              g.panelWidth - ChartMetrics::kRightLabelFromEdge - ChartMetrics::kLabelGap);
}

// Builds both paths in one pass with a shared `started`, so they begin at the same point and
// contain the same points. A point outside the sessions, or with either value not finite, is left
// out of both, and the next lineTo joins its neighbours directly.
void JWMinuteLinePainter::drawLines(QPainter& painter, const MinuteGeometry& g, double h) const {
  QPainterPath price;
  QPainterPath average;
  bool started = false;
  const QList<MinuteInfo>& list = in_.param->list;
  for (int i = 0; i < list.size(); ++i) {
    // pointSlots runs parallel to the list, so the list index serves both.
    const std::optional<int>& slot = (*in_.pointSlots)[i];
    if (!slot) continue;
    const double x = g.slotCentre(*slot);
    const double yPrice = priceY(*in_.range, h, list[i].price);
    const double yAverage = priceY(*in_.range, h, list[i].avgPrice);
    if (!std::isfinite(yPrice) || !std::isfinite(yAverage)) continue;
    if (started) {
      price.lineTo(x, yPrice);
      average.lineTo(x, yAverage);
    } else {
      price.moveTo(x, yPrice);
      average.moveTo(x, yAverage);
      started = true;
    }
  }
  ChartPaintKit::strokePath(painter, price, in_.style->priceLine);
  ChartPaintKit::strokePath(painter, average, in_.style->averageLine);
}

// Right-aligns the three prices: each starts its own text width plus the gap left of the plot, so
// texts of different length end at the same x.
void JWMinuteLinePainter::drawLeftText(QPainter& painter, double h) const {
  const ChartStyle& style = *in_.style;
  const MinuteRange& r = *in_.range;
  const auto label = [&](double value, double y) {
    const QString text = ChartText::fixed(value, in_.param->decimals);
    const double x = MinuteGeometry::kLeftMargin - ChartMetrics::kLabelGap - style.axisMetrics.horizontalAdvance(text);
    ChartPaintKit::drawText(painter, style.axisFont, style.text, QPointF(x, y), text);
  };
  label(r.max, ChartMetrics::kTopLabelY);
  // With a previous close the range is symmetric about it, so this midpoint is the previous close
  // itself.
  label((r.max + r.min) / 2, h / 2 - ChartMetrics::kMiddleLabelLift);
  label(r.min, h - ChartMetrics::kBottomLabelLift);
}

// Prints the largest deviation with both signs around 0.00%: a maxPercent of 5 gives +5.00%, 0.00%
// and -5.00%. Without a previous close there is nothing to measure against and all three read
// "--".
void JWMinuteLinePainter::drawRightText(QPainter& painter, const MinuteGeometry& g, double h) const {
  const ChartStyle& style = *in_.style;
  const std::optional<double>& percent = in_.range->maxPercent;
  const QString none = QStringLiteral("--");
  const QString value = percent ? ChartText::fixed(*percent, 2) + QStringLiteral("%") : QString();
  const double x = g.panelWidth - ChartMetrics::kRightLabelFromEdge;
  const auto label = [&](const QString& text, double y) {
    ChartPaintKit::drawRightLabel(painter, style, x, g.panelWidth, y, text);
  };
  label(percent ? QStringLiteral("+") + value : none, ChartMetrics::kTopLabelY);
  label(percent ? QStringLiteral("0.00%") : none, h / 2 - ChartMetrics::kMiddleLabelLift);
  label(percent ? QStringLiteral("-") + value : none, h - style.axisMetrics.height());
}

// `point` is an index into the list and must be valid; paint passes the cross-hair's point or the
// last one.
void JWMinuteLinePainter::drawTopText(QPainter& painter, int point, double limit) const {
  const ChartStyle& style = *in_.style;
  const MinuteInfo& p = in_.param->list[point];
  const int decimals = in_.param->decimals;
  QList<MinuteLegend::Item> items{{style.legendPrice, Texts::tr(QStringLiteral("价格")) + QStringLiteral("：") +
                                                          ChartText::fixed(p.price, decimals)},
                                  {style.legendAverage, Texts::tr(QStringLiteral("均价")) + QStringLiteral("：") +
                                                            ChartText::fixed(p.avgPrice + kAverageNudge, decimals)}};
  if (in_.showChange) {
    items.append({style.legendChange,
                  Texts::tr(QStringLiteral("涨跌")) + QStringLiteral(":") + ChartText::fixed(p.change, decimals)});
    // changePercent already is a percentage, so it is only formatted and not multiplied by 100.
    items.append({style.legendChangePercent, Texts::tr(QStringLiteral("涨跌幅")) + QStringLiteral("：") +
                                                 ChartText::fixed(p.changePercent, 2) + QStringLiteral("%")});
  }
  MinuteLegend::draw(painter, style, kPriceLegendX, kPriceLegendTextTop, kPriceLegendSquareTop,
                     MinuteLegend::bracketTime(p.time), items, limit);
}
