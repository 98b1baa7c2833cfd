/*
 * Hands the columns' fixed pixels, shares and minimums to ColumnWidths::fit, and sums the fixed
 * pixels alone.
 */
#include "pages/trade/pc/trade_stock/trade_history/history_columns.h"

#include "pages/trade/pc/trade_stock/list_table/column_widths.h"

namespace HistoryColumns {

int fixedWidth(const QList<HistoryColumn>& columns) {
  int sum = 0;
  for (const HistoryColumn& c : columns)
    if (c.fixed) sum += c.width;
  return sum;
}

QList<int> widths(const QList<HistoryColumn>& columns, int available, const QList<int>& minimums) {
  QList<ColumnWidths::Column> fitted;
  fitted.reserve(columns.size());
  for (qsizetype i = 0; i < columns.size(); ++i) {
    const HistoryColumn& c = columns[i];
    // A fixed 160 goes in as {0, 160, minimum}, a share of 6 as {6, 0, minimum}; value(i) gives 0
    // past the end of a shorter minimums list.
    fitted.append({c.fixed ? 0 : c.width, c.fixed ? c.width : 0, int(minimums.value(i))});
  }
  return ColumnWidths::fit(fitted, available);
}

}  // namespace HistoryColumns
