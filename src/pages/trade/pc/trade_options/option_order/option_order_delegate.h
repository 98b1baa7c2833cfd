#pragma once

#include "services/bean/option/underlying_order_info.h"

#include <QStyledItemDelegate>

class OptionOrderModel;

// Paints the option order rows (the first cell left, the others centred, the
// links underlined) and turns taps on "详情" and "撤销" into signals. A text too
// long for its cell takes two lines, else is cut and shows whole on hover.
class OptionOrderDelegate final : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit OptionOrderDelegate(const OptionOrderModel* model, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  static QFont linkFont(const QFont& base);

 Q_SIGNALS:
  void detailClicked(const UnderlyingOrderInfo& order);
  void revokeClicked(qint64 id);

 private:
  const OptionOrderModel* model_;
};
