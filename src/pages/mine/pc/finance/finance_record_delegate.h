#pragma once

#include <QStyledItemDelegate>

// Paints one cell of the records table: the row ground (the selected one
// highlighted), the row's left, right and bottom lines, and the text, the
// status in its colour.
class FinanceRecordDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
