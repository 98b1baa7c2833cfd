#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A text-to-text map that remembers insertion order. Lookups go through a
// hash index; iteration follows the order of first insertion, and replacing
// the value of an existing key keeps that key where it was.
class OrderedStringMap {
 public:
  struct Entry {
    QString key;
    QString value;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  OrderedStringMap() = default;
  OrderedStringMap(std::initializer_list<Entry> entries);

  // Adds the key at the end, or replaces its value in place.
  void insert(const QString& key, const QString& value);

  bool contains(const QString& key) const { return index_.contains(key); }
  // The value, or nullptr when the key is absent.
  const QString* find(const QString& key) const;
  QString value(const QString& key, const QString& fallback = QString()) const;

  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  const QList<Entry>& entries() const { return entries_; }
  QStringList keys() const;

  friend bool operator==(const OrderedStringMap& a, const OrderedStringMap& b) { return a.entries_ == b.entries_; }

 private:
  QList<Entry> entries_;
  QHash<QString, qsizetype> index_;  // key -> position in entries_
};
