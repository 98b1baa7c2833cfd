#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class MainLogic;
class TradeOrderListLogic;
struct EntrustInfo;

// The open-orders list as a table over the controller's shown rows. A reload
// or tab change resets it; check boxes, sorting and cancel marks change
// rows in place.
class TradeOrderListModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    kCheck,
    kName,
    kCode,
    kCurrency,
    kDirection,
    kStatus,
    kPrice,
    kAmount,
    kUnfilled,
    kFilled,
    kType,
    kAvgPrice,
    kOrderDate,
    kModifyTime,
    kOperator,
  };

  TradeOrderListModel(TradeOrderListLogic* logic, MainLogic* main, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  static QString titleKey(int column);
  QString cellText(const EntrustInfo& order, int column) const;

 private:
  void reload();
  void allRowsChanged();
  void rowChanged(int row);
  int decimalsOf(const QString& innerCode) const;

  QPointer<TradeOrderListLogic> logic_;
  QPointer<MainLogic> main_;
  int rows_ = 0;
  int columns_ = kOperator;
};
