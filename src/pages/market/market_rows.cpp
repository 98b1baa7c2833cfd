#include "pages/market/market_rows.h"

void MarketRows::fill(const InsertionOrderedMap<StockRef>* source) {
  rows_ = source ? source->values() : QList<StockRef>();
  index_.clear();
  index_.reserve(rows_.size());
  for (int row = 0; row < rows_.size(); ++row) index_.insert(rows_[row]->innerCode, row);
  dirty_.clear();
  isDirty_.assign(size_t(rows_.size()), false);
}

bool MarketRows::markDirty(int row) {
  if (row < 0 || row >= size() || isDirty_[size_t(row)]) return false;
  isDirty_[size_t(row)] = true;
  dirty_.push_back(row);
  return dirty_.size() == 1;
}

std::vector<int> MarketRows::takeDirty() {
  std::vector<int> taken;
  taken.swap(dirty_);
  for (int row : taken) isDirty_[size_t(row)] = false;
  return taken;
}
