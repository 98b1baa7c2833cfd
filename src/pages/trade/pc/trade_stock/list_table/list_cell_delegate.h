#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyledItemDelegate>

class QFontMetricsF;

// Draws one cell of a trade list table: the row's ground (the chosen row
// apart), the text in the colour of its tone, shrunk to one line down to
// TradeListMetrics::kMinFontSize where the model asks for it and cut with
// "…" past that (whole on hover), or a check box. The shrunk size is worked
// out once per text and width, not on every paint.
class ListCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // The pixel size `text` is drawn at in a cell `width` wide.
  int fittedPixelSize(const QString& text, int width, const QFont& base, bool shrink) const;
  // The font cells are drawn in, from `base` (the table's font).
  static QFont cellFont(const QFont& base);
  // The width of a cell that shows `text` whole, in `metrics` (of cellFont):
  // a table measuring many cells makes the metrics once.
  static int wholeWidth(const QString& text, const QFontMetricsF& metrics);
  // The same for the text of `index`, in `base` (the table's font).
  static int wholeWidth(const QModelIndex& index, const QFont& base);

 private:
  const QPixmap& picture(const QString& path) const;
  // The text cell `index` shows in `cell`, and the font it is drawn in.
  QString shownText(const QModelIndex& index, const QRect& cell, QFont* font) const;

  mutable QHash<QString, int> fitted_;  // text + width → pixel size
  mutable QHash<QString, QPixmap> pictures_;
};
