#include "pages/market/market_rows.h"

void MarketRows::fill(const InsertionOrderedMap<StockRef>* source) {
  // The map's own look-up is the rows' (its keys are the inner codes): shared,
  // not rebuilt, so choosing a market of thousands costs no hashing.
  rows_ = source ? source->values() : QList<StockRef>();
  index_ = source ? source->positions() : QHash<QString, qsizetype>();
  dirty_.reset(int(rows_.size()));
}
