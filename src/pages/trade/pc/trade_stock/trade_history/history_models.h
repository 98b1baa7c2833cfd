/*
 * Three concrete history tables that differ in their columns and in the text of their cells. Each
 * hands the base its columns through buildColumns, which runs on each reload, and one cell's text
 * and tone through cell, which runs when a view asks for them. The Id values tie the two together:
 * a column carries an id, and cell receives that id, not the column's position.
 */
#pragma once

#include "pages/trade/pc/trade_stock/trade_history/history_table_model.h"

class OrderDealHistoryLogic;
class OrderHzRecordLogic;
class OrderRecordHistoryLogic;

// "成交记录": widths in shares around the 160-pixel deal number.
class OrderDealHistoryModel final : public HistoryTableModel {
  Q_OBJECT
 public:
  // An id is not a position: a list that leaves a column out moves the ones behind it, while their
  // ids stay. Use columnOf to get from an id to a position.
  enum Id { kDealNo, kName, kCode, kCurrency, kDirection, kPrice, kQuantity, kFee, kProfit, kGap, kTime, kOperator };
  OrderDealHistoryModel(OrderDealHistoryLogic* logic, Decimals decimals = universeDecimals(),
                        QObject* parent = nullptr);

 protected:
  QList<HistoryColumn> buildColumns(bool withOperator) const override;
  Cell cell(int row, int id) const override;
};

// "成交汇总": widths in shares; never an operator column.
class OrderHzRecordModel final : public HistoryTableModel {
  Q_OBJECT
 public:
  enum Id { kName, kCode, kCurrency, kDirection, kPrice, kQuantity, kMoney, kProfit, kDate };
  OrderHzRecordModel(OrderHzRecordLogic* logic, Decimals decimals = universeDecimals(), QObject* parent = nullptr);

 protected:
  QList<HistoryColumn> buildColumns(bool withOperator) const override;
  Cell cell(int row, int id) const override;
};

// "委托记录": fixed widths, wider than the page, scrolled sideways.
class OrderRecordHistoryModel final : public HistoryTableModel {
  Q_OBJECT
 public:
  enum Id {
    kOrderNo,
    kName,
    kCode,
    kCurrency,
    kDirection,
    kStatus,
    kPrice,
    kAmount,
    kUnfilled,
    kFilled,
    kGap1,
    kType,
    kAvgPrice,
    kGap2,
    kOrderDate,
    kModifyTime,
    kOperator,
  };
  OrderRecordHistoryModel(OrderRecordHistoryLogic* logic, Decimals decimals = universeDecimals(),
                          QObject* parent = nullptr);

 protected:
  QList<HistoryColumn> buildColumns(bool withOperator) const override;
  Cell cell(int row, int id) const override;
};
