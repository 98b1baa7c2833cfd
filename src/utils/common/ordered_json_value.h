#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

#include <cstddef>
#include <memory>

class OrderedJsonMap;

// One JSON value as the client writes it: null, flag, 64-bit integer,
// floating-point number, text, nested ordered map, or array of values.
//
// Integers stay `qint64` end to end (ids beyond 2^53 are exact); a `double`
// is only ever a double. Nested maps and arrays are shared and immutable, so
// copying a value is cheap; to change a nested map, copy it out with
// `toMap()`, change the copy and insert it again.
//
// Serialisation (`toJson`) follows what a JavaScript JSON.stringify of the
// same value gives: compact, integers without a fraction, doubles in their
// shortest round-trip form ("1.5", "1e+21", "1e-7"), non-finite doubles as
// null, strings escaped only where JSON requires it (non-ASCII stays UTF-8).
class OrderedJsonValue {
 public:
  enum class Type { Null, Bool, Integer, Double, String, Map, Array };

  OrderedJsonValue() = default;
  OrderedJsonValue(std::nullptr_t) {}
  OrderedJsonValue(bool value);
  OrderedJsonValue(int value);
  OrderedJsonValue(unsigned value);
  OrderedJsonValue(long value);
  OrderedJsonValue(long long value);
  OrderedJsonValue(double value);
  OrderedJsonValue(const QString& value);
  OrderedJsonValue(const char* utf8);  // keeps literals from binding to bool
  OrderedJsonValue(const OrderedJsonMap& value);
  OrderedJsonValue(const QList<OrderedJsonValue>& values);

  Type type() const { return type_; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Bool; }
  bool isInteger() const { return type_ == Type::Integer; }
  bool isDouble() const { return type_ == Type::Double; }
  bool isNumber() const { return isInteger() || isDouble(); }
  bool isString() const { return type_ == Type::String; }
  bool isMap() const { return type_ == Type::Map; }
  bool isArray() const { return type_ == Type::Array; }

  // Readers answer `fallback` (or an empty map/array) for another type;
  // toInteger truncates a double, toDouble widens an integer.
  bool toBool(bool fallback = false) const;
  qint64 toInteger(qint64 fallback = 0) const;
  double toDouble(double fallback = 0) const;
  QString toString(const QString& fallback = {}) const;
  const OrderedJsonMap& toMap() const;
  const QList<OrderedJsonValue>& toArray() const;

  // Compact JSON text of this value.
  QByteArray toJson() const;
  void appendJson(QByteArray& out) const;

  // Reading side: integral JSON numbers that fit in 64 bits become integers.
  static OrderedJsonValue fromJsonValue(const QJsonValue& value);
  QJsonValue toJsonValue() const;

  bool operator==(const OrderedJsonValue& other) const;
  bool operator!=(const OrderedJsonValue& other) const { return !(*this == other); }

 private:
  Type type_ = Type::Null;
  bool bool_ = false;
  qint64 integer_ = 0;
  double double_ = 0;
  QString string_;
  std::shared_ptr<const OrderedJsonMap> map_;
  std::shared_ptr<const QList<OrderedJsonValue>> array_;
};
