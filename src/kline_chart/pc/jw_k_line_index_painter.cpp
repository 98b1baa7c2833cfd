/*
 * Draws one technical indicator for the candles in view: a legend band on top, a framed plot below
 * it and a date band at the bottom. paint derives the visible window from width, scale and scroll,
 * takes the value range over just those candles, and bundles window, range and plot height into a
 * Plot, through which the draw methods turn values into y positions. The plot parts run under a
 * translated painter; the legend follows after the restore, in pane coordinates. No result is kept
 * between paints.
 */
#include "kline_chart/pc/jw_k_line_index_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>

#include <cmath>
#include <span>

#include "kline_chart/pc/chart_metrics.h"
#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "kline_chart/pc/k_line_window.h"

namespace {

// valueRange also reads a minimum still equal to this as the sign that no finite low was seen, so
// the start value and that test must use the same constant.
constexpr double kRangeMinStart = 9999999999.0;  // the minimum starts here, the maximum at 0
// Half widths: a BOLL candle body spans 8.5 px at scale 1 and 17 px at scale 2.
constexpr double kBodyHalf = 4.25;               // × scale
constexpr double kWickHalf = 0.75;               // × scale
constexpr double kIndexTopLabelY = 2;
constexpr double kIndexDateX = 12;
constexpr double kIndexLegendX = 12;
constexpr int kIndexDecimals = 2;
constexpr int kDayChartType = 6;

using CandleField = double KLineInfo::*;

// A path through the candles' values; non-finite points are left out.
struct IndexLinePath {
  QPainterPath path;
  bool started = false;
  void add(double x, double y) {
    // The next finite point is joined straight to the last one, so values 1, NaN, 3 give a single
    // segment from 1 to 3 rather than a gap.
    if (!std::isfinite(y)) return;
    if (started) {
      path.lineTo(x, y);
    } else {
      path.moveTo(x, y);
      started = true;
    }
  }
};

}  // namespace

// Geometry of one paint call. The window is held by reference, so a Plot must not outlive the
// paint that built it.
struct JWKLineIndexPainter::Plot {
  const KLineWindow& window;
  Range range;
  double hp;
  // Linear map with y growing downward: range.max lands on 0 and range.min on hp. With hp 110 and
  // the RSI range of 0 to 100, the value 70 gives y 33. The division relies on valueRange
  // returning a maximum above the minimum.
  double y(double value) const { return hp * (1 - (value - range.min) / (range.max - range.min)); }
};

JWKLineIndexPainter::Range JWKLineIndexPainter::valueRange(const QList<KLineInfo>& list, const KLineWindow& window,
                                                           JWKLineVolType type) {
  // RSI has a fixed scale, so a given value keeps its height whichever candles are in view.
  if (type == JWKLineVolType::RSI) return {100, 0};
  static constexpr CandleField kMacd[] = {&KLineInfo::macd, &KLineInfo::dif, &KLineInfo::dea};
  static constexpr CandleField kKdj[] = {&KLineInfo::k, &KLineInfo::d, &KLineInfo::j};
  // BOLL draws candles along with the bands, so highs and the upper band set the top, lows and the
  // lower band the bottom.
  static constexpr CandleField kBollHigh[] = {&KLineInfo::high, &KLineInfo::bollUp};
  static constexpr CandleField kBollLow[] = {&KLineInfo::low, &KLineInfo::bollDn};
  std::span<const CandleField> highs = kMacd;
  std::span<const CandleField> lows = kMacd;
  if (type == JWKLineVolType::KDJ) highs = lows = kKdj;
  if (type == JWKLineVolType::BOLL) {
    highs = kBollHigh;
    lows = kBollLow;
  }
  // Because the maximum starts at 0, it cannot end below zero: visible MACD values between -3 and
  // -1 give a maximum of 0 and a minimum of -3, which puts the zero line on the plot's top edge.
  Range range{0, kRangeMinStart};
  for (int i = 0; i < window.n; ++i) {
    const KLineInfo& c = list[window.first + i];
    for (CandleField f : highs) {
      if (std::isfinite(c.*f)) range.max = std::max(range.max, c.*f);
    }
    for (CandleField f : lows) {
      if (std::isfinite(c.*f)) range.min = std::min(range.min, c.*f);
    }
  }
  // No visible value at all: the empty range about 0.
  if (range.min == kRangeMinStart && range.max == 0) range.min = 0;
  // Bounds of 5 and 5 become 6 and 4; the case without values, now 0 and 0, becomes 1 and -1.
  if (!(range.max > range.min)) {
    // Constant values (MACD of constant prices) would divide by zero:
    // widen so the lines lie mid-height.
    range = {range.max + 1, range.min - 1};
  }
  return range;
}

void JWKLineIndexPainter::paint(QPainter& painter, QSizeF size) const {
  if (!in_.list || in_.list->isEmpty() || !in_.style) return;
  const ChartStyle& style = *in_.style;
  const KLineWindow window = KLineWindow::of(size.width(), static_cast<int>(in_.list->size()), in_.scale, in_.scrollX);
  const double W = window.plotWidth;
  // A pane 150 high leaves 110 for the plot between its two bands of 20.
  const double hp = size.height() - kLegendBand - kDateBand;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.save();
  // From here on y 0 is the plot's top edge. Both ways out of the method must restore the painter.
  painter.translate(0, kLegendBand);
  if (window.n == 0) {
    // Too narrow for one candle: no dates, no cross-hair.
    ChartPaintKit::drawFrame(painter, style.gridLine, KLineWindow::kLeftMargin, 0, W + KLineWindow::kLeftMargin, hp);
    painter.restore();
    return;
  }
  const Plot plot{window, valueRange(*in_.list, window, volType_), hp};
  drawDates(painter, plot);
  ChartPaintKit::drawFrame(painter, style.gridLine, KLineWindow::kLeftMargin, 0, W + KLineWindow::kLeftMargin, hp);
  // With W 400 the dashes stand at x 210, 110 and 310: the quarters of the plot width, moved right
  // by 10.
  ChartPaintKit::drawVerticalDashes(painter, style.gridLine, {W / 2 + 10, W / 4 + 10, 3 * W / 4 + 10}, 0, hp);
  switch (volType_) {
    case JWKLineVolType::MACD: drawMACD(painter, plot); break;
    case JWKLineVolType::KDJ: drawKDJ(painter, plot); break;
    case JWKLineVolType::BOLL: drawBOLL(painter, plot); break;
    case JWKLineVolType::RSI: drawRSI(painter, plot); break;
  }
  drawLeftText(painter, plot);
  if (in_.showCross) drawCrossLine(painter, plot);
  painter.restore();
  // Comes after the restore because the legend's y counts from the pane's top; under the
  // translation it would land 20 px lower, inside the plot.
  drawTopText(painter, window);
}

void JWKLineIndexPainter::drawMACD(QPainter& painter, const Plot& plot) const {
  const ChartStyle& style = *in_.style;
  const double zero = plot.y(0);
  painter.setPen(ChartPaintKit::linePen(style.zeroLine));
  painter.drawLine(QLineF(KLineWindow::kLeftMargin, zero, plot.window.plotWidth + KLineWindow::kLeftMargin, zero));
  IndexLinePath dif;
  IndexLinePath dea;
  // Bars are gathered by colour, so each colour takes one pen change and one drawLines call. Up to
  // 512 lines fit in the array's own storage before it allocates.
  QVarLengthArray<QLineF, 512> rising;
  QVarLengthArray<QLineF, 512> falling;
  for (int i = 0; i < plot.window.n; ++i) {
    const KLineInfo& c = (*in_.list)[plot.window.first + i];
    const double x = plot.window.centreX(i);
    dif.add(x, plot.y(c.dif));
    dea.add(x, plot.y(c.dea));
    const double y = plot.y(c.macd);
    // Only the bar is dropped for a non-finite macd; dif and dea were added above, so their curves
    // go on. A macd of exactly 0 joins the falling set as a line of no length.
    if (!std::isfinite(y)) continue;
    (c.macd > 0 ? rising : falling).append(QLineF(x, y, x, zero));
  }
  painter.setPen(ChartPaintKit::linePen(style.rise));
  if (!rising.isEmpty()) painter.drawLines(rising.constData(), static_cast<int>(rising.size()));
  painter.setPen(ChartPaintKit::linePen(style.fall));
  if (!falling.isEmpty()) painter.drawLines(falling.constData(), static_cast<int>(falling.size()));
  // Stroked after the bars so that the curves lie on top of them.
  ChartPaintKit::strokePath(painter, dif.path, style.line1);
  ChartPaintKit::strokePath(painter, dea.path, style.line2);
}

void JWKLineIndexPainter::drawKDJ(QPainter& painter, const Plot& plot) const {
  IndexLinePath k;
  IndexLinePath d;
  IndexLinePath j;
  for (int i = 0; i < plot.window.n; ++i) {
    const KLineInfo& c = (*in_.list)[plot.window.first + i];
    const double x = plot.window.centreX(i);
    k.add(x, plot.y(c.k));
    d.add(x, plot.y(c.d));
    j.add(x, plot.y(c.j));
  }
  // K, D and J take line1 to line3 in the same order as their legend runs, so text and curve match
  // in colour.
  ChartPaintKit::strokePath(painter, k.path, in_.style->line1);
  ChartPaintKit::strokePath(painter, d.path, in_.style->line2);
  ChartPaintKit::strokePath(painter, j.path, in_.style->line3);
}

void JWKLineIndexPainter::drawBOLL(QPainter& painter, const Plot& plot) const {
  const ChartStyle& style = *in_.style;
  const auto [clipLeft, clipRight] = ChartPaintKit::clipXSpan(painter);
  const double body = kBodyHalf * in_.scale;
  const double wick = kWickHalf * in_.scale;
  IndexLinePath up;
  IndexLinePath mid;
  IndexLinePath dn;
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < plot.window.n; ++i) {
    const KLineInfo& c = (*in_.list)[plot.window.first + i];
    const double x = plot.window.centreX(i);
    up.add(x, plot.y(c.bollUp));
    mid.add(x, plot.y(c.bollMid));
    dn.add(x, plot.y(c.bollDn));
    // Skips candles wholly outside the area being repainted. The band points are added before this
    // test, since the curves need the neighbours beyond the clip to cross its edge at the right
    // slope.
    if (x + body < clipLeft || x - body > clipRight) continue;
    const double yOpen = plot.y(c.open);
    const double yClose = plot.y(c.close);
    const double yHigh = plot.y(c.high);
    const double yLow = plot.y(c.low);
    if (!std::isfinite(yOpen) || !std::isfinite(yClose) || !std::isfinite(yHigh) || !std::isfinite(yLow)) continue;
    // No flat colour in this pane: a close that is not higher falls.
    painter.setBrush(yOpen > yClose ? style.rise : style.fall);
    // A rising candle has its close at the smaller y, which would give this rectangle a negative
    // height; normalized swaps the edges.
    painter.drawRect(QRectF(QPointF(x - body, yOpen), QPointF(x + body, yClose)).normalized());
    painter.drawRect(QRectF(QPointF(x - wick, yHigh), QPointF(x + wick, yLow)).normalized());
  }
  painter.setBrush(Qt::NoBrush);
  // Middle, upper, lower is the legend's order too, which keeps each band in the colour of its
  // text.
  ChartPaintKit::strokePath(painter, mid.path, style.line1);
  ChartPaintKit::strokePath(painter, up.path, style.line2);
  ChartPaintKit::strokePath(painter, dn.path, style.line3);
}

void JWKLineIndexPainter::drawRSI(QPainter& painter, const Plot& plot) const {
  IndexLinePath rsi;
  for (int i = 0; i < plot.window.n; ++i) {
    rsi.add(plot.window.centreX(i), plot.y((*in_.list)[plot.window.first + i].rsi));
  }
  ChartPaintKit::strokePath(painter, rsi.path, in_.style->line1);
}

void JWKLineIndexPainter::drawDates(QPainter& painter, const Plot& plot) const {
  const ChartStyle& style = *in_.style;
  const bool dateOnly = in_.chartType == kDayChartType;
  const QString first = ChartText::dateText((*in_.list)[plot.window.first].time, dateOnly);
  const QString last = ChartText::dateText((*in_.list)[plot.window.first + plot.window.n - 1].time, dateOnly);
  ChartPaintKit::drawText(painter, style.timeFont, style.text, QPointF(kIndexDateX, plot.hp), first);
  // Subtracting the text width makes the last date end at the plot's right edge, whatever its
  // length.
  const double lastX = plot.window.plotWidth + KLineWindow::kLeftMargin - style.timeMetrics.horizontalAdvance(last);
  ChartPaintKit::drawText(painter, style.timeFont, style.text, QPointF(lastX, plot.hp), last);
}

void JWKLineIndexPainter::drawLeftText(QPainter& painter, const Plot& plot) const {
  const ChartStyle& style = *in_.style;
  const double x = plot.window.plotWidth + KLineWindow::kLeftMargin + ChartMetrics::kLabelGap;
  const double right = plot.window.plotWidth + KLineWindow::kLeftMargin + KLineWindow::kRightMargin;
  ChartPaintKit::drawRightLabel(painter, style, x, right, kIndexTopLabelY,
                                ChartText::fixed(plot.range.max, kIndexDecimals));
  // Raised by one text height to keep the lower label above the date band.
  ChartPaintKit::drawRightLabel(painter, style, x, right, plot.hp - style.axisMetrics.height(),
                                ChartText::fixed(plot.range.min, kIndexDecimals));
}

void JWKLineIndexPainter::drawCrossLine(QPainter& painter, const Plot& plot) const {
  // The index counts from the window's first candle, not from the start of the list, so
  // window.first is added for list access while centreX takes it as it is.
  const std::optional<int> idx = plot.window.lowerCross(in_.hoverX);
  if (!idx) return;
  const double x = plot.window.centreX(*idx);
  painter.setPen(ChartPaintKit::linePen(in_.style->crosshair));
  painter.drawLine(QLineF(x, 0, x, plot.hp));
  const KLineInfo& candle = (*in_.list)[plot.window.first + *idx];
  // Centred in the date band, 10 px below the plot. It is drawn after the two dates and so covers
  // them where they meet.
  ChartPaintKit::drawMark(painter, *in_.style, QPointF(x, plot.hp + kDateBand / 2),
                          ChartText::dateText(candle.time, in_.chartType == kDayChartType));
}

void JWKLineIndexPainter::drawTopText(QPainter& painter, const KLineWindow& window) const {
  // Without a cross-hair candle the legend shows the last candle of the list, even when that one
  // is scrolled out of view.
  const KLineInfo* candle = &in_.list->last();
  if (in_.showCross) {
    if (const std::optional<int> idx = window.lowerCross(in_.hoverX)) candle = &(*in_.list)[window.first + *idx];
  }
  // The three legend runs of each indicator, in the order of JWKLineVolType;
  // RSI has one value and two empty runs.
  struct LegendRun {
    const char16_t* label;
    CandleField field;
  };
  // Rows are picked by the enum's numeric value, KDJ being 1 and so the second row; a change to
  // the order of JWKLineVolType must be made here as well.
  static constexpr LegendRun kLegendRuns[4][3] = {
      {{u"MACD：", &KLineInfo::macd}, {u"DIFF：", &KLineInfo::dif}, {u"DEA：", &KLineInfo::dea}},
      {{u"KDJ K：", &KLineInfo::k}, {u"D：", &KLineInfo::d}, {u"J：", &KLineInfo::j}},
      {{u"BOLL MID：", &KLineInfo::bollMid}, {u"UPPER：", &KLineInfo::bollUp}, {u"LOWER：", &KLineInfo::bollDn}},
      {{u"RSI(24)：", &KLineInfo::rsi}, {nullptr, nullptr}, {nullptr, nullptr}},
  };
  QString runs[3];
  for (int i = 0; i < 3; ++i) {
    const LegendRun& run = kLegendRuns[static_cast<int>(volType_)][i];
    // The label test keeps the null member pointer of an empty run from being dereferenced.
    runs[i] =
        run.label ? QString::fromUtf16(run.label) + ChartText::fixed((*candle).*run.field, kIndexDecimals) : QString();
    runs[i] += QStringLiteral("  ");
  }
  const ChartStyle& style = *in_.style;
  const QColor* colors[] = {&style.line1, &style.line2, &style.line3};
  double x = kIndexLegendX;
  for (int i = 0; i < 3; ++i) {
    ChartPaintKit::drawTextCentredOn(painter, style.legendFont, style.legendMetrics, *colors[i], x, kLegendBand / 2,
                                     runs[i]);
    // Each run starts where the one before it ends; the two trailing spaces form the gap.
    x += style.legendMetrics.horizontalAdvance(runs[i]);
  }
}
