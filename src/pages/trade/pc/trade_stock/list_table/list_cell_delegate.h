#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

// Draws one cell of a trade list table: the row's ground (the chosen row
// apart), the text in the colour of its tone, shrunk to one line down to
// 10 px where the model asks for it, or a check box. The shrunk size is
// worked out once per text and width, not on every paint.
class ListCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The pixel size `text` is drawn at in a cell `width` wide.
  int fittedPixelSize(const QString& text, int width, const QFont& base, bool shrink) const;

 private:
  const QPixmap& picture(const QString& path) const;

  mutable QHash<QString, int> fitted_;  // text + width → pixel size
  mutable QHash<QString, QPixmap> pictures_;
};
