/*
 * Mirrors the controller's tick list as model rows without copying it: rows are read from the
 * deque on demand, so the deque must outlive its use here. Call sync after the list changes.
 */
#include "pages/stock/stock_tick_model.h"

void StockTickModel::sync(const std::deque<StockDetailInfo>* ticks, quint64 generation, quint64 pushed) {
  const int size = ticks ? static_cast<int>(ticks->size()) : 0;
  // A push counter that runs backwards also means that the known rows can't be matched to the
  // list.
  if (ticks != ticks_ || generation != generation_ || pushed < pushed_) {
    beginResetModel();
    ticks_ = ticks;
    generation_ = generation;
    pushed_ = pushed;
    rows_ = size;
    endResetModel();
    return;
  }
  const quint64 fresh = pushed - pushed_;
  pushed_ = pushed;
  if (fresh == 0) return;
  const int inserted = static_cast<int>(std::min<quint64>(fresh, static_cast<quint64>(size)));
  beginInsertRows(QModelIndex(), 0, inserted - 1);
  rows_ += inserted;
  endInsertRows();
  // At the cap the oldest rows leave: 1998 rows plus 5 fresh ones make 2003, and the last 3 go to
  // match a list of 2000.
  if (rows_ > size) {
    beginRemoveRows(QModelIndex(), size, rows_ - 1);
    rows_ = size;
    endRemoveRows();
  }
}

const StockDetailInfo* StockTickModel::tick(int row) const {
  // The list can shrink before the next sync, so the row is checked against both counts.
  if (!ticks_ || row < 0 || row >= rows_ || row >= static_cast<int>(ticks_->size())) return nullptr;
  return &(*ticks_)[static_cast<size_t>(row)];
}

int StockTickModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

QVariant StockTickModel::data(const QModelIndex& index, int role) const {
  const StockDetailInfo* t = tick(index.row());
  if (!t || role != Qt::DisplayRole) return {};
  return t->price;
}
