#pragma once

#include <QAbstractTableModel>
#include <QJsonArray>

// The algorithmic orders of the user, one row each, as the server lists them.
class TradeAlgorithmModel final : public QAbstractTableModel {
 public:
  enum Column { kAlgoName, kCode, kName, kSide, kPrice, kQuantity, kStatus, kStart, kEnd, kColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  // The "data" list of the query's reply.
  void setRows(const QJsonArray& rows);

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumnCount; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QJsonArray rows_;
};
