/*
 * Splits a row's width into whole-pixel column widths that add up exactly.
 */
#include "pages/mine/pc/finance/finance_record_columns.h"

#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"

QList<int> FinanceRecordColumns::widths(int width) {
  const QList<FinanceRecordTableModel::Column>& columns = FinanceRecordTableModel::columns();
  int total = 0;
  for (const auto& c : columns) total += c.weight;
  const int room = qMax(0, width - FinanceMetrics::kRowIndent);
  QList<int> out;
  int used = 0;
  int placed = 0;
  for (const auto& c : columns) {
    // Rounding the running end, not each width, keeps errors from adding up. Weights 1, 1, 1 in a
    // room of 100 end at 33, 66, 100 and give 33, 33, 34.
    used += c.weight;
    const int end = room * used / total;
    out.append(end - placed);
    placed = end;
  }
  if (!out.isEmpty()) out[0] += FinanceMetrics::kRowIndent;
  return out;
}
