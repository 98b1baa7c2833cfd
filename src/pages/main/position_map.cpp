/*
 * Keeps positions in a vector in the order they were stored, beside a hash from inner code to
 * vector index. putIfAbsent fills both and clear empties both, since find uses a hashed index
 * without a bounds check.
 */
#include "pages/main/position_map.h"

PositionMap::Unit PositionMap::unitOf(const StockPositionInfo& position) {
  // Mainland positions report "CNY" but count toward the CNH unit.
  if (position.currency == QLatin1String("HKD")) return Unit::HKD;
  if (position.currency == QLatin1String("CNY")) return Unit::CNH;
  return Unit::None;
}

bool PositionMap::putIfAbsent(const StockPositionInfo& position) {
  if (index_.contains(position.innerCode)) return false;
  // Taken before the push, so it is the new entry's slot: 2 for the third position.
  index_.insert(position.innerCode, qsizetype(entries_.size()));
  entries_.push_back(Entry{position, unitOf(position)});
  return true;
}

void PositionMap::clear() {
  index_.clear();
  entries_.clear();
}

StockPositionInfo* PositionMap::find(const QString& innerCode) {
  const auto it = index_.constFind(innerCode);
  // The pointer lasts until clear, or until a later putIfAbsent makes the vector reallocate.
  return it == index_.constEnd() ? nullptr : &entries_[size_t(*it)].position;
}

const StockPositionInfo* PositionMap::find(const QString& innerCode) const {
  const auto it = index_.constFind(innerCode);
  return it == index_.constEnd() ? nullptr : &entries_[size_t(*it)].position;
}

QStringList PositionMap::keys() const {
  QStringList out;
  out.reserve(size());
  for (const Entry& e : entries_) out.append(e.position.innerCode);
  return out;
}
