/*
 * Splits a row's width among the columns by weight and turns a cell's tone into a theme colour.
 */
#include "pages/mine/pc/capital_flow/flow_columns.h"

#include "pages/mine/pc/mine_colors.h"
#include "pages/mine/pc/mine_metrics.h"

QList<QRect> FlowColumns::cellRects(const QList<FlowTable::Column>& columns, const QRect& row) {
  int total = 0;
  for (const FlowTable::Column& column : columns) total += column.weight;
  QList<QRect> rects;
  const int left = row.left() + MineMetrics::kRowLeading;
  const int room = qMax(0, row.width() - MineMetrics::kRowLeading);
  int used = 0;
  for (const FlowTable::Column& column : columns) {
    // Both edges come from the running weight sum, not from rounded widths, so cells touch and the
    // last ends at the row's edge. With a room of 100 and weights 2, 2, 2, 2, 3, 4 the widths are
    // 13, 13, 14, 13, 20, 27.
    const int x0 = left + room * used / qMax(1, total);
    used += column.weight;
    const int x1 = left + room * used / qMax(1, total);
    rects.append(QRect(x0, row.top(), x1 - x0, row.height()));
  }
  return rects;
}

QColor FlowColumns::toneColor(FlowTable::Tone tone, const MineColors& colors) {
  switch (tone) {
    case FlowTable::Tone::kGain: return colors.gain;
    case FlowTable::Tone::kLoss: return colors.flowLoss;
    case FlowTable::Tone::kIncoming: return colors.statusIncoming;
    case FlowTable::Tone::kRefused: return colors.statusRefused;
    case FlowTable::Tone::kPending: return colors.statusPending;
    case FlowTable::Tone::kText: break;
  }
  return colors.text;
}
