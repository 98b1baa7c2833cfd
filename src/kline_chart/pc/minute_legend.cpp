/*
 * Paints one legend line from left to right and builds the bracketed time text that can lead it. A
 * running right edge ties the pieces together: it starts after the lead text, and each item drawn
 * moves it on by its measured width.
 */
#include "kline_chart/pc/minute_legend.h"

#include <QPainter>

#include "kline_chart/pc/chart_paint_kit.h"
#include "kline_chart/pc/chart_style.h"
#include "kline_chart/pc/chart_text.h"

namespace {

constexpr double kLegendSquareGap = 10;
constexpr double kLegendTextAfterSquare = 16;
constexpr double kLegendSquareSize = 12;
constexpr double kLegendSquareRadius = 2;

}  // namespace

namespace MinuteLegend {

// The lead is drawn whatever `limit` says; only items are tested against it, and one ending
// exactly on it still fits. If the lead ends at 100, the first square starts at 110 and its text
// at 126; a text 40 wide ends at 166, which puts the next square at 176.
void draw(QPainter& painter, const ChartStyle& style, double x, double textTop, double squareTop, const QString& lead,
          const QList<Item>& items, double limit) {
  const QFontMetricsF& metrics = style.legendMetrics;
  ChartPaintKit::drawText(painter, style.legendFont, style.text, QPointF(x, textTop), lead);
  double end = x + metrics.horizontalAdvance(lead);
  for (const Item& item : items) {
    const double squareLeft = end + kLegendSquareGap;
    // An item that would run past `limit` (into the axis labels) is left out, with those after it.
    if (squareLeft + kLegendTextAfterSquare + metrics.horizontalAdvance(item.text) > limit) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(item.square);
    painter.drawRoundedRect(QRectF(squareLeft, squareTop, kLegendSquareSize, kLegendSquareSize), kLegendSquareRadius,
                            kLegendSquareRadius);
    // Without this the painter would keep the item's colour and fill shapes drawn later.
    painter.setBrush(Qt::NoBrush);
    const double textLeft = squareLeft + kLegendTextAfterSquare;
    ChartPaintKit::drawText(painter, style.legendFont, style.text, QPointF(textLeft, textTop), item.text);
    end = textLeft + metrics.horizontalAdvance(item.text);
  }
}

QString bracketTime(qint64 epochMs) { return QStringLiteral("[") + ChartText::dateText(epochMs) + QStringLiteral("]"); }

}  // namespace MinuteLegend
