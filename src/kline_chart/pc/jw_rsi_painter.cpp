/*
 * Paints the RSI panel in three bands: legend on top, plot in the middle, session times at the
 * bottom. The times and the legend are placed in panel coordinates, while grid, line and
 * cross-hair are drawn between save and restore with the origin moved to the top of the plot. The
 * cross-hair point found there also selects the value the legend shows.
 */
#include "kline_chart/pc/jw_rsi_painter.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"
#include "kline_chart/pc/minute_geometry.h"
#include "kline_chart/pc/minute_legend.h"
#include "kline_chart/pc/minute_panel_kit.h"

namespace {

constexpr double kRsiTimeX = 75;
constexpr double kRsiLegendX = 72;
constexpr double kRsiTop = 100;

}  // namespace

// Sessions are separated by '|' and their ends by '-': "09:30-11:30|13:00-15:00" gives "09:30" and
// "15:00". A text with one session supplies both ends from it.
std::pair<QString, QString> JWRSIPainter::sessionEnds(const QString& tradeTimes) {
  if (tradeTimes.isEmpty()) return {};
  const QStringList sessions = tradeTimes.split(QLatin1Char('|'));
  const QString first = sessions.first().section(QLatin1Char('-'), 0, 0);
  const QString last = sessions.last().section(QLatin1Char('-'), -1, -1);
  return {first, last};
}

void JWRSIPainter::paint(QPainter& painter, QSizeF size) const {
  if (in_.blank()) return;
  const ChartStyle& style = *in_.style;
  const MinuteGeometry g = MinuteGeometry::of(size.width(), in_.param->totalMinutes);
  // Plot height without the two bands: a panel 150 high leaves 110.
  const double hp = size.height() - kLegendBand - kTimeBand;
  painter.setRenderHint(QPainter::Antialiasing);

  const auto [start, end] = sessionEnds(in_.param->tradeTimes);
  const double timeCentre = size.height() - kTimeBand / 2;
  ChartPaintKit::drawTextCentredOn(painter, style.timeFont, style.timeMetrics, style.text, kRsiTimeX, timeCentre,
                                   start);
  // Shifted left by its own width so that the text ends at the right edge of the plot.
  ChartPaintKit::drawTextCentredOn(painter, style.timeFont, style.timeMetrics, style.text,
                                   g.plotRight() - style.timeMetrics.horizontalAdvance(end), timeCentre, end);

  painter.save();
  painter.translate(0, kLegendBand);
  MinutePanelKit::drawGrid(painter, style, g, hp);
  const QList<MinuteInfo>& list = in_.param->list;
  QPainterPath line;
  bool started = false;
  for (int i = kFirstPoint; i < list.size(); ++i) {
    const std::optional<int>& slot = (*in_.pointSlots)[i];
    // The scale is fixed, so no range is needed: with hp 110 an RSI of 70 lies at 110 * 0.3 = 33.
    const double y = hp * (1 - list[i].rsi / kRsiTop);
    if (!slot || !std::isfinite(y)) continue;
    if (started) {
      line.lineTo(g.slotCentre(*slot), y);
    } else {
      line.moveTo(g.slotCentre(*slot), y);
      started = true;
    }
  }
  ChartPaintKit::strokePath(painter, line, style.minuteRsiLine);
  const std::optional<MinuteGeometry::Cross> cross = MinutePanelKit::drawCrossLine(painter, in_, g, hp);
  // Must come before the legend, which is placed from the panel's top and not the plot's.
  painter.restore();

  const MinuteInfo& p = list[cross ? cross->point : static_cast<int>(list.size()) - 1];
  const QString legend = MinuteLegend::bracketTime(p.time) + QStringLiteral("  RSI(7)：") + ChartText::fixed(p.rsi, 2) +
                         QStringLiteral("  ");
  ChartPaintKit::drawTextCentredOn(painter, style.legendFont, style.legendMetrics, style.text, kRsiLegendX,
                                   kLegendBand / 2, legend);
}
