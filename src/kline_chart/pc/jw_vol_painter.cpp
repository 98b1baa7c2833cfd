/*
 * Paints the volume panel: a legend band on top and below it the grid, scale labels, bars and
 * cross-hair line, drawn with the origin moved down by the band. Bar heights are relative to the
 * range's maxVolume, and the colour comes from comparing each price with the one before it. The
 * cross-hair point, or the last point without one, is kept for the legend, which is drawn after
 * the origin is restored.
 */
#include "kline_chart/pc/jw_vol_painter.h"

#include <QPainter>

#include <cmath>

#include "kline_chart/pc/chart_metrics.h"
#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "kline_chart/pc/minute_chart_state.h"
#include "kline_chart/pc/minute_geometry.h"
#include "kline_chart/pc/minute_legend.h"
#include "kline_chart/pc/minute_panel_kit.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace {

constexpr double kMinuteVolumeLegendX = 75;
constexpr double kMinuteVolumeSquareTop = 5;

}  // namespace

void JWVolPainter::paint(QPainter& painter, QSizeF size) const {
  if (in_.blank()) return;
  const ChartStyle& style = *in_.style;
  const MinuteGeometry g = MinuteGeometry::of(size.width(), in_.param->totalMinutes);
  // Bars stand on y = hp in the shifted coordinates, which is the bottom edge of the panel.
  const double hp = size.height() - kLegendBand;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.save();
  painter.translate(0, kLegendBand);
  MinutePanelKit::drawGrid(painter, style, g, hp);
  const double x = g.panelWidth - ChartMetrics::kRightLabelFromEdge;
  // For a day without volume the range carries a substitute scale instead of 0, and this label
  // shows that value.
  ChartPaintKit::drawRightLabel(painter, style, x, g.panelWidth, ChartMetrics::kTopLabelY,
                                QDUtils::bigNumChangeNoZero(in_.range->maxVolume));
  ChartPaintKit::drawRightLabel(painter, style, x, g.panelWidth, hp - style.axisMetrics.height(), QStringLiteral("0"));
  drawBars(painter, g, hp);
  const std::optional<MinuteGeometry::Cross> cross = MinutePanelKit::drawCrossLine(painter, in_, g, hp);
  painter.restore();
  drawTopText(painter, cross ? cross->point : static_cast<int>(in_.param->list.size()) - 1);
}

// Draws one bar per point that has a slot. Pen and brush are left changed, but paint calls restore
// afterwards.
void JWVolPainter::drawBars(QPainter& painter, const MinuteGeometry& g, double hp) const {
  // Bars wholly outside the clip are skipped, which saves work when only part of the pane is
  // repainted.
  const auto [clipLeft, clipRight] = ChartPaintKit::clipXSpan(painter);
  const QList<MinuteInfo>& list = in_.param->list;
  const double maxVolume = in_.range->maxVolume;
  // Point 0 rises against the previous close (the day's middle without one).
  const double firstReference = in_.param->preClose.value_or((in_.range->max + in_.range->min) / 2);
  painter.setPen(Qt::NoPen);
  for (int i = 0; i < list.size(); ++i) {
    const std::optional<int>& slot = (*in_.pointSlots)[i];
    if (!slot) continue;
    const double left = g.slotLeft(*slot);
    if (left + g.slot < clipLeft || left > clipRight) continue;
    // With hp 100 and maxVolume 400, a volume of 300 gives top 25, a bar 75 high. The cast keeps
    // the division from being done in integers.
    const double top = hp * (1 - static_cast<double>(list[i].volume) / maxVolume);
    if (!std::isfinite(top)) continue;
    // The reference is the previous list entry, even if that one has no slot and so no bar of its
    // own.
    const double reference = i == 0 ? firstReference : list[i - 1].price;
    // An unchanged price counts as falling.
    painter.setBrush(list[i].price > reference ? in_.style->rise : in_.style->fall);
    painter.drawRect(QRectF(QPointF(left, top), QPointF(left + g.slot, hp)));
  }
  painter.setBrush(Qt::NoBrush);
}

void JWVolPainter::drawTopText(QPainter& painter, int point) const {
  const ChartStyle& style = *in_.style;
  const MinuteInfo& p = in_.param->list[point];
  // The amount is derived here as volume times average price: 200 at 10.5 is formatted from 2100.
  const double volume = static_cast<double>(p.volume);
  const QList<MinuteLegend::Item> items{
      {style.legendVolume,
       Texts::tr(QStringLiteral("成交量")) + QStringLiteral("：") + ChartText::minuteVolume(volume)},
      {style.legendAmount,
       Texts::tr(QStringLiteral("成交额")) + QStringLiteral("：") + ChartText::minuteAmount(volume * p.avgPrice)}};
  // Centres the text line vertically in the legend band.
  const double textTop = kLegendBand / 2 - style.legendMetrics.height() / 2;
  MinuteLegend::draw(painter, style, kMinuteVolumeLegendX, textTop, kMinuteVolumeSquareTop,
                     MinuteLegend::bracketTime(p.time), items);
}
