/*
 * Holds the low-level drawing steps that chart painters build on. Lines go through linePen, which
 * gives them one look, and texts go through drawText, which reuses layouts from a shared cache.
 * The cross-hair label is measured by markWidth, placed by markBox and drawn by drawMark, so a
 * caller asking for the box gets the rectangle that is drawn. The functions change the painter's
 * pen, brush or font and do not restore them all.
 */
#include "kline_chart/pc/chart_paint_kit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <QTransform>
#include <QVarLengthArray>

#include <limits>

#include "kline_chart/pc/chart_style.h"

namespace {

constexpr double kDashLength = 5;
// One step is a 5-px gap followed by a 5-px dash.
constexpr double kDashStep = 10;
constexpr double kMarkHeight = 16;
constexpr double kMarkPadding = 10;
constexpr double kMarkRadius = 8;
constexpr qsizetype kLaidOutTextLimit = 2048;

// Texts laid out once and drawn from then on: most chart texts (axis labels,
// dates, legends of a resting pointer) repeat from one paint to the next.
const QStaticText& laidOutText(const QString& text, const QFont& font) {
  // The cache is shared by all callers and has no lock, so drawing text must stay on one thread.
  // The returned reference points into it and should be used before the next call, which may clear
  // or regrow the table.
  static QHash<QString, QStaticText> laidOut;
  const QString key = QString::number(font.pixelSize()) + QLatin1Char('|') + font.family() + QLatin1Char('|') + text;
  auto found = laidOut.constFind(key);
  if (found != laidOut.constEnd()) return *found;
  // A full cache is emptied as a whole, before the insert, so the new entry survives and the size
  // stays within the limit.
  if (laidOut.size() >= kLaidOutTextLimit) laidOut.clear();
  QStaticText staticText(text);
  // The default format guesses, and could read a text with angle brackets as rich text.
  staticText.setTextFormat(Qt::PlainText);
  staticText.setPerformanceHint(QStaticText::AggressiveCaching);
  staticText.prepare(QTransform(), font);
  return *laidOut.insert(key, staticText);
}

}  // namespace

namespace ChartPaintKit {

QPen linePen(const QColor& color) {
  QPen pen(color, 1);
  // A cosmetic pen stays 1 px wide under any painter scale; the square caps run past the line ends
  // and close the corners of a frame.
  pen.setCosmetic(true);
  pen.setCapStyle(Qt::SquareCap);
  return pen;
}

void strokePath(QPainter& painter, const QPainterPath& path, const QColor& color) {
  // A single element is only a starting point with no line from it.
  if (path.elementCount() < 2) return;
  painter.setPen(linePen(color));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
}

void drawFrame(QPainter& painter, const QColor& color, double left, double top, double right, double bottom) {
  painter.setPen(linePen(color));
  const QLineF sides[] = {
      {left, top, right, top}, {left, top, left, bottom}, {left, bottom, right, bottom}, {right, top, right, bottom}};
  painter.drawLines(sides, 4);
}

void drawVerticalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> xs, double top,
                        double height) {
  QVarLengthArray<QLineF, 256> dashes;
  for (double x : xs) {
    // The bound keeps each dash inside the height: for 35, k runs from 0 to 2 and the dashes cover
    // 5-10, 15-20 and 25-30 below top. A height of 10 or less gives none.
    for (int k = 0; kDashStep * k < height - kDashStep; ++k) {
      const double y = top + kDashStep * k + kDashLength;
      dashes.append(QLineF(x, y, x, y + kDashLength));
    }
  }
  if (dashes.isEmpty()) return;
  painter.setPen(linePen(color));
  painter.drawLines(dashes.constData(), static_cast<int>(dashes.size()));
}

void drawHorizontalDashes(QPainter& painter, const QColor& color, std::initializer_list<double> ys, double left,
                          double width) {
  // Up to 512 dashes fit in the inline storage; a longer list moves to the heap.
  QVarLengthArray<QLineF, 512> dashes;
  for (double y : ys) {
    for (int k = 0; kDashStep * k < width - kDashStep; ++k) {
      const double x = left + kDashStep * k + kDashLength;
      dashes.append(QLineF(x, y, x + kDashLength, y));
    }
  }
  if (dashes.isEmpty()) return;
  painter.setPen(linePen(color));
  painter.drawLines(dashes.constData(), static_cast<int>(dashes.size()));
}

void drawText(QPainter& painter, const QFont& font, const QColor& color, QPointF topLeft, const QString& text) {
  if (text.isEmpty()) return;
  painter.setFont(font);
  painter.setPen(color);
  painter.drawStaticText(topLeft, laidOutText(text, font));
}

void drawRightLabel(QPainter& painter, const ChartStyle& style, double x, double paneRight, double y,
                    const QString& text) {
  // With x 300, paneRight 340 and a text 55 wide, the label starts at 285 and ends on the pane's
  // edge.
  const double left = std::min(x, paneRight - style.axisMetrics.horizontalAdvance(text));
  drawText(painter, style.axisFont, style.text, QPointF(left, y), text);
}

void drawTextCentredOn(QPainter& painter, const QFont& font, const QFontMetricsF& metrics, const QColor& color,
                       double x, double centreY, const QString& text) {
  drawText(painter, font, color, QPointF(x, centreY - metrics.height() / 2), text);
}

double markWidth(const ChartStyle& style, const QString& text) {
  return style.markMetrics.horizontalAdvance(text) + kMarkPadding;
}

QRectF markBox(const ChartStyle& style, QPointF centre, const QString& text) {
  const double width = markWidth(style, text);
  // A text 40 wide centred on (100, 50) gives a box from (75, 42), 50 wide and 16 high.
  return {centre.x() - width / 2, centre.y() - kMarkHeight / 2, width, kMarkHeight};
}

void drawMark(QPainter& painter, const ChartStyle& style, QPointF centre, const QString& text) {
  const QRectF box = markBox(style, centre, text);
  const double width = box.width();
  painter.setPen(Qt::NoPen);
  painter.setBrush(style.markFill);
  painter.drawRoundedRect(box, kMarkRadius, kMarkRadius);
  painter.setBrush(Qt::NoBrush);
  // Taking the padding off again gives the text's width without measuring it twice.
  const double textWidth = width - kMarkPadding;
  const QPointF topLeft(centre.x() - textWidth / 2, centre.y() - style.markMetrics.height() / 2);
  drawText(painter, style.markFont, style.markText, topLeft, text);
}

std::pair<double, double> clipXSpan(const QPainter& painter) {
  if (!painter.hasClipping()) {
    // Infinite bounds let callers compare against the span without a special case for an unclipped
    // painter.
    return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  }
  const QRectF clip = painter.clipBoundingRect();
  return {clip.left(), clip.right()};
}

}  // namespace ChartPaintKit
