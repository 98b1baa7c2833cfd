#pragma once

#include "pages/market/dirty_rows.h"
#include "pages/splash/insertion_ordered_map.h"
#include "pages/splash/splash_state.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// The rows of the market list: the universe's own records of one market in
// the universe's order, a look-up from inner code to row, and the rows
// changed since the view last took them.
class MarketRows {
 public:
  // Replaces the rows with the records of `source` (nothing when null).
  void fill(const InsertionOrderedMap<StockRef>* source);

  int size() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.isEmpty(); }
  const StockRef& at(int row) const { return rows_[row]; }
  const QList<StockRef>& all() const { return rows_; }
  // The row of `innerCode`, or -1.
  int rowOf(const QString& innerCode) const { return int(index_.value(innerCode, -1)); }

  // Notes a changed row; answers true when it is the first since the last take.
  bool markDirty(int row) { return dirty_.mark(row); }
  // The changed rows in the order they were first changed; empties the set.
  std::vector<int> takeDirty() { return dirty_.take(); }
  bool hasDirty() const { return !dirty_.isEmpty(); }

 private:
  QList<StockRef> rows_;
  QHash<QString, qsizetype> index_;
  DirtyRows dirty_;
};
