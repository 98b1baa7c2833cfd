/*
 * Splits a table's width among its columns: fixed columns settle first, then the share columns
 * divide what is left, in rounds, until none falls below its minimum.
 */
#include "pages/trade/pc/trade_stock/list_table/column_widths.h"

#include <algorithm>

namespace ColumnWidths {

QList<int> fit(const QList<Column>& columns, int available) {
  QList<int> out(columns.size(), 0);
  QList<bool> settled(columns.size(), false);
  int taken = 0;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const Column& c = columns[i];
    if (c.px > 0 || c.share <= 0) {
      out[i] = std::max(c.px, c.min);
      settled[i] = true;
      taken += out[i];
    }
  }
  // Each round settles the share columns its split leaves below their minimum.
  for (bool raised = true; raised;) {
    raised = false;
    int shares = 0;
    for (qsizetype i = 0; i < columns.size(); ++i)
      if (!settled[i]) shares += columns[i].share;
    if (shares == 0) break;
    const int room = std::max(0, available - taken);
    int seen = 0;
    int used = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
      if (settled[i]) continue;
      seen += columns[i].share;
      // Three equal shares of 100 end at 33, 66 and 100, giving 33, 33 and 34.
      const int end = room * seen / shares;
      out[i] = end - used;
      used = end;
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
      if (settled[i] || out[i] >= columns[i].min) continue;
      out[i] = columns[i].min;
      settled[i] = true;
      taken += out[i];
      raised = true;
    }
  }
  return out;
}

}  // namespace ColumnWidths
