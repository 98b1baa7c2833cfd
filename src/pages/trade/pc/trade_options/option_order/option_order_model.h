#pragma once

#include "services/bean/option/underlying_order_info.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class OptionOrderListLogic;

// The rows of one page of option orders, replaced whenever a query replaced
// the controller's page. One column; the delegate lays the cells out.
class OptionOrderModel final : public QAbstractListModel {
 public:
  explicit OptionOrderModel(OptionOrderListLogic* logic, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // The order of a row; null when out of range.
  const UnderlyingOrderInfo* orderAt(int row) const;

 private:
  void replaceAll();

  QPointer<OptionOrderListLogic> logic_;
  QList<UnderlyingOrderInfo> rows_;
};
