#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class MainLogic;

// The positions of the main window's state as a table: code, price, profit
// and loss, value, ratio, today's profit and loss and HKD value.
class PositionsTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit PositionsTableModel(MainLogic* logic, QObject* parent = nullptr);

  // Re-reads the positions: changed rows only while the codes stay the same.
  void refresh();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList rowTexts(int row) const;

  QPointer<MainLogic> logic_;
  QList<QStringList> rows_;
};
