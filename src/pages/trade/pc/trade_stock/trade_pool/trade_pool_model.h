#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TradePoolLogic;

// The lending pool as a table: one row per security in the controller's
// order, the chosen one marked for the delegate.
class TradePoolModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { kName, kCode, kCurrency, kTotal, kAvailable, kValidity, kColumnCount };
  // Flex shares of the columns.
  static constexpr int kShares[kColumnCount] = {2, 2, 2, 2, 2, 4};

  explicit TradePoolModel(TradePoolLogic* logic, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumnCount; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QPointer<TradePoolLogic> logic_;
};
