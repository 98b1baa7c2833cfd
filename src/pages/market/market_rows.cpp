#include "pages/market/market_rows.h"

void MarketRows::fill(const InsertionOrderedMap<StockRef>* source) {
  rows_ = source ? source->values() : QList<StockRef>();
  index_.clear();
  index_.reserve(rows_.size());
  for (int row = 0; row < rows_.size(); ++row) index_.insert(rows_[row]->innerCode, row);
  dirty_.reset(int(rows_.size()));
}
