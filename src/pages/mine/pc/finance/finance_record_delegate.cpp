/*
 * Draws a record cell in layers, the ground first, then the border lines, then the text, so that
 * the fill covers neither. Selection and status colour come from the model's roles, not from the
 * view's own selection state.
 */
#include "pages/mine/pc/finance/finance_record_delegate.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/finance/finance_record_table_model.h"
#include "pages/mine/pc/mine_widgets.h"

#include <QPainter>

void FinanceRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
  const FinanceColors& colors = FinanceColors::current();
  const QRect cell = option.rect;
  const bool first = index.column() == 0;
  const bool last = index.column() == index.model()->columnCount() - 1;
  painter->save();
  painter->fillRect(
      cell, index.data(FinanceRecordTableModel::kSelectedRole).toBool() ? colors.rowSelected : colors.background);
  painter->setPen(colors.line);
  // No top line is drawn: the bottom line of the row above, or the header's border, already
  // separates the rows.
  painter->drawLine(cell.bottomLeft(), cell.bottomRight());
  if (first) painter->drawLine(cell.topLeft(), cell.bottomLeft());
  if (last) painter->drawLine(cell.topRight(), cell.bottomRight());
  QColor textColor = colors.text;
  const QString text = index.data(Qt::DisplayRole).toString();
  const QVariant status = index.data(FinanceRecordTableModel::kStatusColorRole);
  // An index without a status colour gives an invalid variant and keeps the normal text colour.
  if (status.isValid()) textColor = status.value<QColor>();
  painter->setPen(textColor);
  painter->setFont(MineWidgets::pixelFont(FinanceMetrics::kTablePx));
  // The first cell's text starts after the indent that the column widths add to that column. The
  // header insets its titles by the same amounts, so titles and texts line up.
  const QRect room = cell.adjusted(first ? FinanceMetrics::kRowIndent : 0, 0, -FinanceMetrics::kCellTrailing, 0);
  painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                    painter->fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
  painter->restore();
}

QSize FinanceRecordDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return QSize(option.rect.width(), FinanceMetrics::kRowHeight);
}
