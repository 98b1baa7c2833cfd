#pragma once

#include <Qt>

class QFontMetrics;
class QPainter;
class QRect;
class QString;

// The texts of the option lists' painted titles and cells: a text too long
// for its cell takes a second line, broken at a space, where the cell is high
// enough (a date and its time, a two-word English title); otherwise it is cut
// with an ellipsis, and the list shows it whole on hover.
namespace OptionCellText {

enum class Fit { kOneLine, kTwoLines, kCut };

Fit fit(const QFontMetrics& metrics, const QRect& box, const QString& text);
// The least width of a box that shows `text` whole, on two lines broken at a
// space where one line is wider ("2026-03-05 09:41:00", "Order type").
int leastWidth(const QFontMetrics& metrics, const QString& text);
// The least width of a box that shows `text` whole on one line.
int lineWidth(const QFontMetrics& metrics, const QString& text);
// Draws `text` in `box` (centred vertically) with the painter's font and pen, as `fit` says.
void draw(QPainter* painter, const QRect& box, Qt::Alignment alignment, const QString& text);
// Draws `text` on one line, cut with an ellipsis where it is too long.
void drawCut(QPainter* painter, const QRect& box, Qt::Alignment alignment, const QString& text);

}  // namespace OptionCellText
