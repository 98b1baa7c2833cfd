#pragma once

#include <QStyledItemDelegate>

class FlowListModel;

// Paints a capital-flow row: its cells in their tone, borders left, right and
// bottom; a cut remark shows its whole text as tooltip.
class FlowRowDelegate final : public QStyledItemDelegate {
 public:
  FlowRowDelegate(const FlowListModel* model, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  const FlowListModel* model_;
};
