#pragma once

#include <QHash>
#include <QList>
#include <QString>

// A look-up table keyed by text that keeps its entries in insertion order
// and only ever keeps the first value stored under a key.
template <class V>
class InsertionOrderedMap {
 public:
  // Stores `value` unless the key is already there; answers whether it did.
  bool putIfAbsent(const QString& key, V value) {
    V* slot = claim(key);
    if (!slot) return false;
    *slot = std::move(value);
    return true;
  }

  // Adds `key` with an empty value and answers where to store the value;
  // nullptr when the key is already there. The pointer stays valid until the
  // next key is added; fill it before the map is read.
  V* claim(const QString& key) {
    // A table shared with a copy (a universe filed into a copy of the live
    // maps) is read first: a write would copy the whole table only to learn
    // that the key is there.
    if (!index_.isDetached() && index_.contains(key)) return nullptr;
    const qsizetype before = index_.size();
    qsizetype& slot = index_[key];
    if (index_.size() == before) return nullptr;
    slot = keys_.size();
    keys_.append(key);
    values_.append(V());
    return &values_.last();
  }

  bool contains(const QString& key) const { return index_.contains(key); }
  // The value stored under `key`, or nullptr.
  const V* find(const QString& key) const {
    const auto it = index_.constFind(key);
    return it == index_.constEnd() ? nullptr : &values_[*it];
  }
  V value(const QString& key, const V& fallback = V()) const {
    const V* found = find(key);
    return found ? *found : fallback;
  }

  qsizetype size() const { return keys_.size(); }
  bool isEmpty() const { return keys_.isEmpty(); }
  const QList<QString>& keys() const { return keys_; }
  const QList<V>& values() const { return values_; }
  // Each key's position in keys() and values(); a copy shares the table.
  const QHash<QString, qsizetype>& positions() const { return index_; }
  void reserve(qsizetype n) {
    index_.reserve(n);
    keys_.reserve(n);
    values_.reserve(n);
  }

 private:
  QHash<QString, qsizetype> index_;
  QList<QString> keys_;
  QList<V> values_;
};
