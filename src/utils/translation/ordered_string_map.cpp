/*
 * Keeps the entries in a list and the position of each key in a hash. No entry is ever removed or
 * moved, so a stored position stays right.
 */
#include "utils/translation/ordered_string_map.h"

OrderedStringMap::OrderedStringMap(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) insert(e.key, e.value);
}

void OrderedStringMap::insert(const QString& key, const QString& value) {
  const auto it = index_.constFind(key);
  if (it != index_.constEnd()) {
    entries_[*it].value = value;
    return;
  }
  // The size before the append is the new entry's position (0 for the first), so this line must
  // precede the append.
  index_.insert(key, entries_.size());
  entries_.append(Entry{key, value});
}

// The pointer leads into the list, so a later insert may invalidate it.
const QString* OrderedStringMap::find(const QString& key) const {
  const auto it = index_.constFind(key);
  return it == index_.constEnd() ? nullptr : &entries_[*it].value;
}

QString OrderedStringMap::value(const QString& key, const QString& fallback) const {
  const QString* v = find(key);
  return v ? *v : fallback;
}

QStringList OrderedStringMap::keys() const {
  QStringList out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.append(e.key);
  return out;
}
