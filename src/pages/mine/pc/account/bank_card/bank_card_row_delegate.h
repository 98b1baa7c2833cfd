#pragma once

#include <QStyledItemDelegate>

// Paints a card row: a divider on top, the selected row on the highlight
// (its bottom corners rounded when it is the last row), the number after the
// leading gap, the bank's logo in a rounded 16 × 16 box before its name.
class BankCardRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
