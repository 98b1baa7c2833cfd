#pragma once

#include "utils/common/ordered_json_value.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <utility>

// A JSON object that keeps its keys in insertion order, and its writer.
//
// Use it wherever the order of keys on the wire or on disk matters (records'
// toJson, request parameters, the universe cache file, export queries):
// `QJsonObject` sorts its keys, so it serves for reading only.
//
//   OrderedJsonMap m{{"b", 1}, {"a", "x"}};
//   m.insert("b", qint64(9007199254740993));   // replaces in place: b stays first
//   m.insert("c", OrderedJsonMap{{"n", nullptr}});
//   m.toJson();   // {"b":9007199254740993,"a":"x","c":{"n":null}}
//
// Keys are unique; `insert` of an existing key replaces its value and keeps
// its position, a new key goes to the end. A map of a few keys (the request
// parameters, a record) is searched in place; from kIndexFrom keys on it
// keeps a hash of each key's position, so that reading an object of many
// keys (a preference file, a request body of a hostile client) grows in step
// with its size. Removing a key renumbers the keys after it.
//
// `parse` reads JSON text keeping the key order of the text (the last of
// duplicate keys wins, at the first one's position), integral numbers within
// 64 bits as integers, and refuses a number beyond the range of a double (as
// Qt's reader does) rather than reading it as 0 or infinity.
// `fromJsonObject` converts an already parsed `QJsonObject` (its keys come
// out sorted).
class OrderedJsonMap {
 public:
  using Entry = std::pair<QString, OrderedJsonValue>;
  static constexpr qsizetype kIndexFrom = 16;

  OrderedJsonMap() = default;
  OrderedJsonMap(std::initializer_list<Entry> entries);

  void insert(const QString& key, const OrderedJsonValue& value);
  bool remove(const QString& key);
  bool contains(const QString& key) const;
  // The value of `key`, or null when absent.
  OrderedJsonValue value(const QString& key) const;
  // Pointer to the stored value, or nullptr when absent.
  const OrderedJsonValue* find(const QString& key) const;

  qsizetype size() const { return entries_.size(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  QStringList keys() const;
  const QList<Entry>& entries() const { return entries_; }
  QList<Entry>::const_iterator begin() const { return entries_.cbegin(); }
  QList<Entry>::const_iterator end() const { return entries_.cend(); }

  // Compact JSON text, keys in insertion order.
  QByteArray toJson() const;
  QString toJsonString() const;
  void appendJson(QByteArray& out) const;

  QJsonObject toJsonObject() const;
  static OrderedJsonMap fromJsonObject(const QJsonObject& object);
  // Nothing when the text is not a JSON object.
  static std::optional<OrderedJsonMap> parse(const QByteArray& json);

  bool operator==(const OrderedJsonMap& other) const { return entries_ == other.entries_; }
  bool operator!=(const OrderedJsonMap& other) const { return !(*this == other); }

 private:
  qsizetype indexOf(const QString& key) const;
  void indexFrom(qsizetype first);

  QList<Entry> entries_;
  QHash<QString, qsizetype> index_;  // key → position; empty below kIndexFrom keys
};
