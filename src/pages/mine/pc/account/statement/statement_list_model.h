#pragma once

#include "services/bean/funds/statement_info.h"

#include <QAbstractListModel>

// The statements of the statements dialog, one row each.
class StatementListModel final : public QAbstractListModel {
 public:
  explicit StatementListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void setRows(const QList<StatementInfo>& rows);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The date as DisplayRole.
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QList<StatementInfo> rows_;
};
