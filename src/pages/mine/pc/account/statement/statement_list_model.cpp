/*
 * Serves its own copy of the statements as a flat list of dates, swapping all rows in one model
 * reset so that views drop their old indexes.
 */
#include "pages/mine/pc/account/statement/statement_list_model.h"

void StatementListModel::setRows(const QList<StatementInfo>& rows) {
  beginResetModel();
  rows_ = rows;
  endResetModel();
}

int StatementListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant StatementListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size() || role != Qt::DisplayRole) return {};
  return rows_.at(index.row()).date;
}
