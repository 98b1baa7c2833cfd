#pragma once

#include "pages/mine/pc/capital_flow/flow_table.h"

#include <QAbstractListModel>

// The rows of the capital-flow table, each as its cells, laid out once when
// the rows arrive. A reply replaces the whole list.
class FlowListModel final : public QAbstractListModel {
 public:
  enum Role { kCellsRole = Qt::UserRole + 1 };

  explicit FlowListModel(QObject* parent = nullptr);

  void setRows(FlowKind kind, const QList<FundDetailsInfo>& rows);
  // The rows listed, laid out again in the language now chosen (the server's
  // words too): the rows stay, and so does the view's scroll.
  void retranslate(const QList<FundDetailsInfo>& rows);
  FlowKind kind() const { return kind_; }
  const QList<FlowTable::Column>& columns() const { return columns_; }
  const QList<FlowTable::Cell>& cellsAt(int row) const { return cells_.at(row); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  FlowKind kind_ = FlowKind::kDeposit;
  QList<FlowTable::Column> columns_;
  QList<QList<FlowTable::Cell>> cells_;
};
