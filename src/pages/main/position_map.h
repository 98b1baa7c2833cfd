#pragma once

#include "services/bean/position/stock_position_info.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

// The account's positions by inner code, in the holdings reply's order, with
// a hash index so that a quote for a code that is not held costs one lookup.
// Each entry carries the unit it counts toward, decided once when stored.
class PositionMap {
 public:
  // Which unit's totals a position counts toward.
  enum class Unit { None, HKD, CNH };

  struct Entry {
    StockPositionInfo position;
    Unit unit = Unit::None;
  };

  static Unit unitOf(const StockPositionInfo& position);

  // Stores `position` unless its inner code is already held; answers whether it did.
  bool putIfAbsent(const StockPositionInfo& position);
  void clear();

  bool contains(const QString& innerCode) const { return index_.contains(innerCode); }
  StockPositionInfo* find(const QString& innerCode);
  const StockPositionInfo* find(const QString& innerCode) const;

  qsizetype size() const { return qsizetype(entries_.size()); }
  bool isEmpty() const { return entries_.empty(); }
  QStringList keys() const;

  std::vector<Entry>& entries() { return entries_; }
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  QHash<QString, qsizetype> index_;
  std::vector<Entry> entries_;
};
