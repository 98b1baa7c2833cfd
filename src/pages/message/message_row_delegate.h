#pragma once

#include <QHash>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QStyledItemDelegate>

// Paints one notice row: tick, title and read badge on the header line, the
// preview in at most two lines, the time, a separator. Preview lines are laid
// out once per row and width, not on every paint.
class MessageRowDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Forgets laid-out previews (the list was replaced).
  void clearCache() { previewLines_.clear(); }

  static QFont titleFont();
  static QFont badgeFont();
  static QFont bodyFont();

 private:
  QStringList previewLines(const QModelIndex& index, int width) const;

  struct Laid {
    int width = -1;
    QStringList lines;
  };
  mutable QHash<int, Laid> previewLines_;
};
