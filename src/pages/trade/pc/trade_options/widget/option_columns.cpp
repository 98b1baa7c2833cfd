/*
 * Works out how wide the columns of a painted list must be and where their cells fall in a row.
 * measure turns titles and value room into least widths, Measured keeps such a result between
 * calls, and cellRects has ColumnWidths::fit share out the row.
 */
#include "pages/trade/pc/trade_options/widget/option_columns.h"

#include "pages/trade/pc/trade_options/widget/option_cell_text.h"
#include "utils/translation/texts.h"

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace OptionColumns {

QList<ColumnWidths::Column> measure(const QList<Column>& columns, const QFont& titleFont, int padding,
                                    const QList<int>& leastCells) {
  const QFontMetrics metrics(titleFont);
  QList<ColumnWidths::Column> measured;
  measured.reserve(columns.size());
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    const QString title = Texts::tr(QString::fromUtf8(c.titleKey));
    // A column without a title claims no room for one, not even the padding.
    const int titleRoom = title.isEmpty() ? 0 : OptionCellText::leastWidth(metrics, title) + 2 * padding;
    // value(i) gives 0 where leastCells is shorter than the columns, leaving the title to decide.
    measured.append({c.share, c.width, std::max(titleRoom, leastCells.value(i))});
  }
  return measured;
}

int lineRoom(const QFontMetrics& metrics, const QStringList& values, int padding) {
  int widest = 0;
  for (const QString& value : values) widest = std::max(widest, OptionCellText::lineWidth(metrics, value));
  return widest + 2 * padding;
}

int twoLineRoom(const QFontMetrics& metrics, const QStringList& values, int padding) {
  int widest = 0;
  for (const QString& value : values) widest = std::max(widest, OptionCellText::leastWidth(metrics, value));
  return widest + 2 * padding;
}

int leastWidth(const QList<ColumnWidths::Column>& columns) {
  int sum = 0;
  // A fixed column counts its width or its least, whichever is larger; a sharing one counts only
  // its least. Fixed 100 with least 120, plus a share with least 80, makes 200.
  for (const ColumnWidths::Column& c : columns) sum += c.px > 0 || c.share <= 0 ? std::max(c.px, c.min) : c.min;
  return sum;
}

QList<QRect> cellRects(const QList<ColumnWidths::Column>& columns, const QRect& row, int leading) {
  // The leading blank is taken off the width here and added to the first x below.
  const QList<int> widths = ColumnWidths::fit(columns, row.width() - leading);
  QList<QRect> rects;
  rects.reserve(widths.size());
  int x = row.left() + leading;
  for (const int w : widths) {
    rects << QRect(x, row.top(), w, row.height());
    x += w;
  }
  return rects;
}

const QList<ColumnWidths::Column>& Measured::get() {
  // A default QFont is the application's font. The key contains a "|", so it differs from the
  // initial empty one and the first call measures.
  const QString key = Texts::localeName() + u'|' + QFont().key();
  if (key != measuredFor_) {
    columns_ = measure_();
    measuredFor_ = key;
  }
  return columns_;
}

}  // namespace OptionColumns
