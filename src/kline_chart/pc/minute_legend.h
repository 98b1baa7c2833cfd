#pragma once

#include <limits>

#include <QColor>
#include <QList>
#include <QString>

class QPainter;
struct ChartStyle;

// A time-sharing legend line: a bracketed time, then items of a coloured
// square and a text, each square 10 px after the previous text and its text
// 16 px after the square's left edge.
namespace MinuteLegend {

struct Item {
  QColor square;
  QString text;
};

// textTop: top of the texts; squareTop: top of the 12 × 12 squares; an item
// that would end past `limit` is left out with those after it.
void draw(QPainter& painter, const ChartStyle& style, double x, double textTop, double squareTop, const QString& lead,
          const QList<Item>& items, double limit = std::numeric_limits<double>::infinity());

// "[yyyy/MM/dd HH:mm]" of a point's time.
QString bracketTime(qint64 epochMs);

}  // namespace MinuteLegend
