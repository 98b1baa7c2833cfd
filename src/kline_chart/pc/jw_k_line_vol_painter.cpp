/*
 * Draws the volume bars of the visible candles with their scale labels, cross-hair line and
 * legend. paint computes the largest visible volume once and uses it for both the top label and
 * the bar heights, so the two agree. Plot drawing happens under a translation past the legend
 * band, which is undone before the legend is drawn.
 */
#include "kline_chart/pc/jw_k_line_vol_painter.h"

#include <QPainter>

#include <cmath>

#include "kline_chart/jw_chart_config.h"
#include "kline_chart/jw_data_util.h"
#include "kline_chart/pc/chart_metrics.h"
#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/k_line_window.h"
#include "utils/common/qd_utils.h"

namespace {

constexpr double kVolumeLegendX = 12;

}  // namespace

double JWKLineVolPainter::maxVolume(const QList<KLineInfo>& list, const KLineWindow& window) {
  double max = 0;
  for (int i = 0; i < window.n; ++i) max = std::max(max, static_cast<double>(list[window.first + i].volume));
  // The substitute for 0 keeps drawBars from dividing by zero; each bar then has no height.
  return max == 0 ? ChartMetrics::kEmptyVolumeScale : max;
}

void JWKLineVolPainter::paint(QPainter& painter, QSizeF size) const {
  if (!in_.list || in_.list->isEmpty() || !in_.style) return;
  const ChartStyle& style = *in_.style;
  const KLineWindow window = KLineWindow::of(size.width(), static_cast<int>(in_.list->size()), in_.scale, in_.scrollX);
  const double W = window.plotWidth;
  const double hp = size.height() - kLegendBand;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.save();
  painter.translate(0, kLegendBand);
  ChartPaintKit::drawFrame(painter, style.gridLine, KLineWindow::kLeftMargin, 0, W + KLineWindow::kLeftMargin, hp);
  // The frame is already drawn at this point, so a pane too narrow for a candle still shows its
  // outline. The painter has to be restored on this way out too.
  if (window.n == 0) {
    painter.restore();
    return;
  }
  ChartPaintKit::drawVerticalDashes(painter, style.gridLine, {W / 2 + 10, W / 4 + 10, 3 * W / 4 + 10}, 0, hp);
  const double maxValue = maxVolume(*in_.list, window);
  const double labelX = W + KLineWindow::kLeftMargin + ChartMetrics::kLabelGap;
  const double right = W + KLineWindow::kLeftMargin + KLineWindow::kRightMargin;
  ChartPaintKit::drawRightLabel(painter, style, labelX, right, 0, QDUtils::bigNumChangeNoZero(maxValue));
  ChartPaintKit::drawRightLabel(painter, style, labelX, right, hp - style.axisMetrics.height(), QStringLiteral("0"));
  drawBars(painter, window, maxValue, hp);
  if (in_.showCross) {
    // The same lookup as in the indicator pane, so for equal geometry and pointer position both
    // lines mark the same candle.
    if (const std::optional<int> idx = window.lowerCross(in_.hoverX)) {
      const double x = window.centreX(*idx);
      painter.setPen(ChartPaintKit::linePen(style.crosshair));
      painter.drawLine(QLineF(x, 0, x, hp));
    }
  }
  painter.restore();
  drawTopText(painter, window);
}

void JWKLineVolPainter::drawBars(QPainter& painter, const KLineWindow& window, double maxValue, double hp) const {
  const auto [clipLeft, clipRight] = ChartPaintKit::clipXSpan(painter);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < window.n; ++i) {
    const double left = window.slotLeft(i);
    // One pixel less than the slot leaves a gap between neighbours: a slot of 10 starting at 50
    // gives a bar from 50 to 59.
    const double right = left + window.slot - 1;
    if (right < clipLeft || left > clipRight) continue;
    const int index = window.first + i;
    const QRgb rule = JWDataUtil::getKLineUpDownColor(index, *in_.list);
    // Volume bars are only rising or falling: a flat candle's bar rises.
    painter.setBrush(rule == jw_chart_config::pColor ? in_.style->rise : in_.style->trend(rule));
    // With hp 100 and a maximum of 1200, a volume of 300 gives top 75, a bar 25 high standing on
    // the plot's bottom edge.
    const double top = hp * (1 - static_cast<double>((*in_.list)[index].volume) / maxValue);
    painter.drawRect(QRectF(QPointF(left, top), QPointF(right, hp)));
  }
  painter.setBrush(Qt::NoBrush);
}

void JWKLineVolPainter::drawTopText(QPainter& painter, const KLineWindow& window) const {
  // Falls back to the list's last candle, visible or not, when the cross-hair is off or hits no
  // candle.
  const KLineInfo* candle = &in_.list->last();
  if (in_.showCross) {
    if (const std::optional<int> idx = window.lowerCross(in_.hoverX)) candle = &(*in_.list)[window.first + *idx];
  }
  const QString text =
      QStringLiteral("VOL：") + QDUtils::bigNumChangeNoZero(static_cast<double>(candle->volume)) + QStringLiteral("  ");
  const ChartStyle& style = *in_.style;
  ChartPaintKit::drawTextCentredOn(painter, style.legendFont, style.legendMetrics, style.text, kVolumeLegendX,
                                   kLegendBand / 2, text);
}
