#pragma once

#include "services/bean/market/stock_detail_info.h"

#include <QAbstractListModel>

#include <deque>

// The tick rows of the stock detail, newest first, read from the
// controller's capped list. `sync` turns what was pushed since the last
// sync into row insertions at the top (and removals at the cap), or a reset
// when the list was emptied since.
class StockTickModel final : public QAbstractListModel {
 public:
  explicit StockTickModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  void sync(const std::deque<StockDetailInfo>* ticks, quint64 generation, quint64 pushed);
  const StockDetailInfo* tick(int row) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const std::deque<StockDetailInfo>* ticks_ = nullptr;
  quint64 generation_ = 0;
  quint64 pushed_ = 0;
  int rows_ = 0;
};
