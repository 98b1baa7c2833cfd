#pragma once

#include "pages/trade/pc/trade_stock/list_table/column_widths.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QFont;
class QFontMetrics;

// The columns of the option lists that paint each row as cells of one index
// (the inquiry list, the order list): each a fixed width or a share of what
// the fixed ones leave, and none narrower than its title and its widest
// expected value need to show whole (ColumnWidths). Where the view is
// narrower than the columns need, the row is wider than the view and
// scrolls sideways (SidewaysRows).
namespace OptionColumns {

struct Column {
  const char* titleKey;  // empty: no title
  int width;             // fixed pixels, or 0 for a share
  int share;
};

// `columns` with their least widths: the translated title in `titleFont` on
// at most two lines (OptionCellText), or `leastCells[i]`, the room column i's
// values need, whichever is wider; `padding` on either side of a title.
QList<ColumnWidths::Column> measure(const QList<Column>& columns, const QFont& titleFont, int padding,
                                    const QList<int>& leastCells);
// The room of a cell showing the widest of `values` whole with `padding` on
// either side: on one line, or on at most two broken at a space (a date and
// its time, OptionCellText).
int lineRoom(const QFontMetrics& metrics, const QStringList& values, int padding);
int twoLineRoom(const QFontMetrics& metrics, const QStringList& values, int padding);
// The least width of a row of `columns`, without any leading blank.
int leastWidth(const QList<ColumnWidths::Column>& columns);
// The cells of `columns` across `row`, after `leading` blank pixels.
QList<QRect> cellRects(const QList<ColumnWidths::Column>& columns, const QRect& row, int leading = 0);

// A list's measured columns, measured again only when the language or the
// application's font changes (they are asked per row on every paint and hover).
class Measured {
 public:
  using Measure = QList<ColumnWidths::Column> (*)();
  explicit Measured(Measure measure) : measure_(measure) {}
  const QList<ColumnWidths::Column>& get();

 private:
  Measure measure_;
  QString measuredFor_;
  QList<ColumnWidths::Column> columns_;
};

}  // namespace OptionColumns
