#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// Reads the members of a market-data record. A required member that is
// missing, null or of another JSON type, and an optional member of another
// type, mark the whole read as failed; a record parser then answers "no
// record" (which fails the reply that holds it). Never throws.
class MarketFields {
 public:
  explicit MarketFields(const QJsonObject& object) : object_(object) {}

  QString text(const QString& key);  // required
  QString text(const QString& key, const QString& fallback);
  std::optional<QString> optionalText(const QString& key);
  qint64 integer(const QString& key);  // required
  qint64 integer(const QString& key, qint64 fallback);
  std::optional<qint64> optionalInteger(const QString& key);
  double number(const QString& key);  // required; any JSON number
  double number(const QString& key, double fallback);
  std::optional<double> optionalNumber(const QString& key);
  QJsonObject object(const QString& key);  // required
  QJsonValue value(const QString& key) const { return object_.value(key); }

  // A list of records R (each element a map that R::fromJson accepts). The
  // required form fails when the member is missing; the other gives an
  // empty list for a missing member.
  template <class R>
  QList<R> list(const QString& key, bool required = true);
  // A list of numbers, or of integers; an empty list when missing.
  QList<double> numbers(const QString& key);
  QList<qint64> integers(const QString& key);

  void fail() { ok_ = false; }
  bool ok() const { return ok_; }

 private:
  // The member, or nothing when absent or null.
  std::optional<QJsonValue> member(const QString& key) const;
  std::optional<QJsonArray> array(const QString& key, bool required);

  QJsonObject object_;
  bool ok_ = true;
};

template <class R>
QList<R> MarketFields::list(const QString& key, bool required) {
  QList<R> out;
  const std::optional<QJsonArray> items = array(key, required);
  if (!items) return out;
  out.reserve(items->size());
  for (const QJsonValue& item : *items) {
    bool read = false;
    if constexpr (requires(R& r) { R::read(QJsonObject(), r); }) {
      // Large records are filled where they stay instead of being moved there.
      read = item.isObject() && R::read(item.toObject(), out.emplace_back());
    } else {
      std::optional<R> record = item.isObject() ? R::fromJson(item.toObject()) : std::nullopt;
      if (record) out.append(std::move(*record));
      read = record.has_value();
    }
    if (!read) {
      fail();
      return {};
    }
  }
  return out;
}

// A list of records as a JSON array of their toJson maps.
template <class R>
OrderedJsonValue marketJsonList(const QList<R>& records) {
  QList<OrderedJsonValue> out;
  out.reserve(records.size());
  for (const R& r : records) out.append(OrderedJsonValue(r.toJson()));
  return OrderedJsonValue(out);
}

template <class T>
OrderedJsonValue marketJsonOrNull(const std::optional<T>& value) {
  return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}
