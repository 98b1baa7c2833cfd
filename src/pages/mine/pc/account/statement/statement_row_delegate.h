#pragma once

#include <QStyledItemDelegate>

#include <functional>

// Paints a statement row (its date after a 10-pixel gap, borders left, right
// and bottom) with the "发送" button at its right end; a tap on the button
// calls `onSend` with the row.
class StatementRowDelegate final : public QStyledItemDelegate {
 public:
  StatementRowDelegate(std::function<void(int row)> onSend, QObject* parent);

  // Where the button lies in a row's rectangle.
  static QRect sendRect(const QRect& row);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  std::function<void(int row)> onSend_;
};
