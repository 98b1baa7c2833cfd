/*
 * Turns the server's rows into finished cells, which the row delegate reads through cellsAt rather
 * than through data.
 */
#include "pages/mine/pc/capital_flow/flow_list_model.h"

// kind_ is declared before columns_, so its default is already set when it is used here.
FlowListModel::FlowListModel(QObject* parent) : QAbstractListModel(parent), columns_(FlowTable::columns(kind_)) {}

void FlowListModel::setRows(FlowKind kind, const QList<FundDetailsInfo>& rows) {
  beginResetModel();
  kind_ = kind;
  columns_ = FlowTable::columns(kind);
  cells_.clear();
  cells_.reserve(rows.size());
  for (const FundDetailsInfo& row : rows) cells_.append(FlowTable::cells(kind, row));
  endResetModel();
}

void FlowListModel::retranslate(const QList<FundDetailsInfo>& rows) {
  // With another row count the cells cannot be replaced one by one, and the view must learn of it
  // by a reset.
  if (rows.size() != cells_.size()) return setRows(kind_, rows);
  columns_ = FlowTable::columns(kind_);
  for (qsizetype i = 0; i < rows.size(); ++i) cells_[i] = FlowTable::cells(kind_, rows[i]);
  // An empty list has no last row to name in the signal.
  if (!cells_.isEmpty()) Q_EMIT dataChanged(index(0), index(int(cells_.size()) - 1));
}

int FlowListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(cells_.size()); }

QVariant FlowListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= cells_.size()) return {};
  const QList<FlowTable::Cell>& cells = cells_.at(index.row());
  if (role == Qt::DisplayRole) {
    QStringList texts;
    for (const FlowTable::Cell& cell : cells) texts << cell.text;
    return texts.join(u'\t');
  }
  return {};
}
