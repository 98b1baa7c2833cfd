#pragma once

#include "pages/trade/pc/trade_stock/list_table/list_cell_roles.h"
#include "pages/trade/pc/trade_stock/trade_history/history_columns.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <functional>
#include <optional>

class HistoryListLogic;

// A history list as a table over its controller's rows: the columns of the
// list (the operator column only where the user kind asks for it) and the
// text and colour role of each cell, worked out when a cell is drawn. A
// reply resets it.
class HistoryTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  // The price decimals of a security; nothing when its market has none.
  using Decimals = std::function<std::optional<int>(const QString& innerCode)>;

  const QList<HistoryColumn>& columns() const { return columns_; }
  // The column showing `id`, or -1.
  int columnOf(int id) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The main window's decimals (the universe of the start-up controller).
  static Decimals universeDecimals();
  // "+" above 0, separators and 2 decimals; red above 0, green below.
  struct Cell {
    QString text;
    ListCellRole::Tone tone = ListCellRole::kNormal;
  };
  static Cell profitCell(double value);

  void reload();

 protected:
  HistoryTableModel(HistoryListLogic* logic, Decimals decimals, QObject* parent);

  virtual QList<HistoryColumn> buildColumns(bool withOperator) const = 0;
  virtual Cell cell(int row, int id) const = 0;
  std::optional<int> decimalsOf(const QString& innerCode) const;

  QPointer<HistoryListLogic> logic_;

 private:
  Decimals decimals_;
  QList<HistoryColumn> columns_;
  int rows_ = 0;
};
