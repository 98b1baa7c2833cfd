/*
 * Keeps its own copy of the controller's rows and renews it as a whole at each rowsReplaced
 * signal.
 */
#include "pages/trade/pc/trade_options/option_order/option_order_model.h"

#include "pages/trade/pc/trade_options/option_order/option_order_list_logic.h"

OptionOrderModel::OptionOrderModel(OptionOrderListLogic* logic, QObject* parent)
    : QAbstractListModel(parent), logic_(logic) {
  connect(logic, &OptionOrderListLogic::rowsReplaced, this, [this] { replaceAll(); });
  // Picks up rows that a controller registered earlier may already hold.
  replaceAll();
}

// Pointers given out by orderAt point into rows_, so they must not be kept across this reset.
void OptionOrderModel::replaceAll() {
  beginResetModel();
  rows_ = logic_ ? logic_->state()->underlyingOrderList : QList<UnderlyingOrderInfo>();
  endResetModel();
}

int OptionOrderModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant OptionOrderModel::data(const QModelIndex& index, int role) const {
  const UnderlyingOrderInfo* order = orderAt(index.row());
  if (!order || role != Qt::DisplayRole) return {};
  return order->orderNo;
}

const UnderlyingOrderInfo* OptionOrderModel::orderAt(int row) const {
  return row >= 0 && row < rows_.size() ? &rows_[row] : nullptr;
}
