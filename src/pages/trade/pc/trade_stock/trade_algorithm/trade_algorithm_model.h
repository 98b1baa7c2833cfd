#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class TradeAlgorithmLogic;

// The user's algorithmic orders as a table, in the order of the reply: the
// highlighted row marked for the delegates, the action column giving its
// links (kinds in drawing order) and whether they spread over the cell.
class TradeAlgorithmModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    kAlgoName,
    kName,
    kCode,
    kSide,
    kPrice,
    kNum,
    kStart,
    kEnd,
    kOrderRate,
    kFillRate,
    kStatus,
    kActions,
    kColumnCount
  };
  static constexpr int kLinksRole = Qt::UserRole + 20;   // QVariantList of TradeAlgorithmLogic::Link
  static constexpr int kSpreadRole = Qt::UserRole + 21;  // bool
  static constexpr int kProgressWidth = 75;
  // The flex share of a column, 0 for the two fixed progress columns.
  static int shareOf(int column, bool chinese);

  explicit TradeAlgorithmModel(TradeAlgorithmLogic* logic, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kColumnCount; }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  QPointer<TradeAlgorithmLogic> logic_;
};
