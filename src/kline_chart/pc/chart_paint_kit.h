#pragma once

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <initializer_list>
#include <utility>

class QFont;
class QFontMetricsF;
class QPainter;
class QPainterPath;
struct ChartStyle;

// Drawing steps that the chart painters share: frames, dashed grids, texts
// placed by their edges and the blue cross-hair labels. Every line is a 1-px
// cosmetic stroke with square ends.
namespace ChartPaintKit {

QPen linePen(const QColor& color);
// Stroke a path; a path of fewer than two points draws nothing.
void strokePath(QPainter& painter, const QPainterPath& path, const QColor& color);
// The four sides of the rectangle (left, top) - (right, bottom).
void drawFrame(QPainter& painter, const QColor& color, double left, double top, double right, double bottom);
// 5-px vertical dashes at each x, from y = top + 5 + 10k while 10k < height - 10.
void drawVerticalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> xs, double top,
                        double height);
// 5-px horizontal dashes at each y, from x = left + 5 + 10k while 10k < width - 10.
void drawHorizontalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> ys, double left,
                          double width);

// Text by its top-left corner, laid out once and kept for later paints.
void drawText(QPainter& painter, const QFont& font, const QColor& color, QPointF topLeft, const QString& text);
// An axis label in the margin right of the plot, in the axis font: from x,
// or as far left as it must stand to end inside the pane (paneRight) when it
// is wider than the margin.
void drawRightLabel(QPainter& painter, const ChartStyle& style, double x, double paneRight, double y,
                    const QString& text);
// Text starting at x, vertically centred on centreY.
void drawTextCentredOn(QPainter& painter, const QFont& font, const QFontMetricsF& metrics, const QColor& color,
                       double x, double centreY, const QString& text);
// The blue label of a cross-hair: a rounded box 16 high, the text's width
// plus 10 wide, centred on `centre`, the text centred in it.
void drawMark(QPainter& painter, const ChartStyle& style, QPointF centre, const QString& text);
double markWidth(const ChartStyle& style, const QString& text);
// Where drawMark draws the label's box.
QRectF markBox(const ChartStyle& style, QPointF centre, const QString& text);

// Left and right x of the painter's clip; unbounded when it does not clip.
std::pair<double, double> clipXSpan(const QPainter& painter);

}  // namespace ChartPaintKit
