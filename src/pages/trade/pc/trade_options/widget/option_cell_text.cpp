/*
 * Measures and paints the text of one cell. fit decides between one line, two lines and an
 * ellipsis, and draw carries that out; lineWidth and leastWidth answer the reverse question of how
 * wide a cell must be.
 */
#include "pages/trade/pc/trade_options/widget/option_cell_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>

namespace OptionCellText {

namespace {

// Large enough that the measuring rectangle doesn't limit a cell's text.
constexpr int kCellUnbounded = 1 << 20;

}  // namespace

int lineWidth(const QFontMetrics& metrics, const QString& text) {
  // Measured as drawText lays the text out (advances rounded up).
  return metrics.boundingRect(QRect(0, 0, kCellUnbounded, kCellUnbounded), 0, text).width();
}

int leastWidth(const QFontMetrics& metrics, const QString& text) {
  int least = lineWidth(metrics, text);
  // Each space is tried as the break, and the wider half decides: with halves of 70 and 56 pixels
  // the box needs 70. A space at the very start ends the search.
  for (qsizetype at = text.indexOf(u' '); at > 0; at = text.indexOf(u' ', at + 1))
    least = std::min(least, std::max(lineWidth(metrics, text.left(at)), lineWidth(metrics, text.mid(at + 1))));
  return least;
}

Fit fit(const QFontMetrics& metrics, const QRect& box, const QString& text) {
  const QRect line = metrics.boundingRect(QRect(0, 0, kCellUnbounded, kCellUnbounded), 0, text);
  if (line.width() <= box.width()) return Fit::kOneLine;
  const QRect wrapped = metrics.boundingRect(QRect(0, 0, box.width(), kCellUnbounded), Qt::TextWordWrap, text);
  if (wrapped.width() <= box.width() && wrapped.height() <= box.height() && wrapped.height() <= 2 * line.height())
    return Fit::kTwoLines;
  return Fit::kCut;
}

void draw(QPainter* painter, const QRect& box, Qt::Alignment alignment, const QString& text) {
  switch (fit(painter->fontMetrics(), box, text)) {
    case Fit::kOneLine: painter->drawText(box, int(alignment | Qt::AlignVCenter), text); return;
    case Fit::kTwoLines: painter->drawText(box, int(alignment | Qt::AlignVCenter | Qt::TextWordWrap), text); return;
    case Fit::kCut: drawCut(painter, box, alignment, text); return;
  }
}

void drawCut(QPainter* painter, const QRect& box, Qt::Alignment alignment, const QString& text) {
  painter->drawText(box, int(alignment | Qt::AlignVCenter),
                    painter->fontMetrics().elidedText(text, Qt::ElideRight, box.width()));
}

}  // namespace OptionCellText
