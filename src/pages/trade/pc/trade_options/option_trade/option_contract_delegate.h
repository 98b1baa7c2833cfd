#pragma once

#include <QStyledItemDelegate>

class OptionContractModel;

// Paints a contract table's cells (padding 5, a thin rule under each row)
// and the actions cell's links, "详情" and, where the row offers it, "行权";
// a click on a link is a signal with the row. A text longer than its cell (a
// long name, a price of many figures) is cut with "…" and shows whole on hover.
class OptionContractDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit OptionContractDelegate(const OptionContractModel* model, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 Q_SIGNALS:
  void detailClicked(int row);
  void exerciseClicked(int row);

 private:
  QFont cellFont(const QStyleOptionViewItem& option) const;
  // Where a text cell's text is drawn.
  static QRect textBox(const QRect& cell);

  const OptionContractModel* model_;
};
