/*
 * Looks members up by key and converts them with a type check. The typed reads share member, which
 * folds null into missing, and the required text, integer and number forms build on the optional
 * ones. A failure sets a flag and yields an empty or fallback value instead of stopping, so a
 * record parser can read all its fields and test ok once at the end.
 */
#include "services/bean/market/market_fields.h"

#include "services/bean/login/json_field_reader.h"

#include <cmath>

namespace {

// A JSON number as a whole number. Every integer below 2^53 in magnitude is
// exact as a double and no larger one rounds below 2^53, so the common case
// needs no look at how the number was stored.
std::optional<qint64> integerOf(const QJsonValue& v) {
  if (!v.isDouble()) return std::nullopt;
  const double d = v.toDouble();
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  // The comparison is strict because 9007199254740993 becomes exactly 2^53 as a double; such
  // values go on to toInteger instead of being returned rounded.
  if (std::fabs(d) < kExactLimit && std::trunc(d) == d) return qint64(d);
  return JsonFieldReader::toInteger(v);
}

}  // namespace

std::optional<QJsonValue> MarketFields::member(const QString& key) const {
  QJsonValue v = object_.value(key);
  // Qt gives Undefined for an absent key, so both cases end as missing.
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  return std::optional<QJsonValue>(std::move(v));
}

std::optional<QString> MarketFields::optionalText(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  if (!v->isString()) {
    fail();
    return std::nullopt;
  }
  return v->toString();
}

QString MarketFields::text(const QString& key) {
  const auto v = optionalText(key);
  // A wrong type has already failed in optionalText; this adds the missing and null cases.
  if (!v) fail();
  return v.value_or(QString());
}

QString MarketFields::text(const QString& key, const QString& fallback) {
  // A wrong type also gives the fallback, so the value alone does not show the failure; ok does.
  return optionalText(key).value_or(fallback);
}

std::optional<qint64> MarketFields::optionalInteger(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  const auto n = integerOf(*v);
  if (!n) fail();
  return n;
}

qint64 MarketFields::integer(const QString& key) {
  const auto v = optionalInteger(key);
  if (!v) fail();
  return v.value_or(0);
}

qint64 MarketFields::integer(const QString& key, qint64 fallback) {
  return optionalInteger(key).value_or(fallback);
}

std::optional<double> MarketFields::optionalNumber(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  if (!v->isDouble()) {
    fail();
    return std::nullopt;
  }
  return v->toDouble();
}

double MarketFields::number(const QString& key) {
  const auto v = optionalNumber(key);
  if (!v) fail();
  return v.value_or(0);
}

double MarketFields::number(const QString& key, double fallback) {
  return optionalNumber(key).value_or(fallback);
}

QJsonObject MarketFields::object(const QString& key) {
  const auto v = member(key);
  // Missing, null and wrong type all fail here, and the caller goes on with an empty object.
  if (!v || !v->isObject()) {
    fail();
    return {};
  }
  return v->toObject();
}

std::optional<QJsonArray> MarketFields::array(const QString& key, bool required) {
  const auto v = member(key);
  if (!v) {
    // Being optional excuses absence alone; a member that is there but is no array fails below in
    // either case.
    if (required) fail();
    return std::nullopt;
  }
  if (!v->isArray()) {
    fail();
    return std::nullopt;
  }
  return v->toArray();
}

QList<double> MarketFields::numbers(const QString& key) {
  QList<double> out;
  const auto items = array(key, false);
  if (!items) return out;
  for (const QJsonValue& item : *items) {
    if (!item.isDouble()) {
      fail();
      // One bad item discards those before it: [1, "x", 3] gives an empty list and a failed read,
      // not [1].
      return {};
    }
    out.append(item.toDouble());
  }
  return out;
}

QList<qint64> MarketFields::integers(const QString& key) {
  QList<qint64> out;
  const auto items = array(key, false);
  if (!items) return out;
  for (const QJsonValue& item : *items) {
    const auto n = integerOf(item);
    // A null item fails here, although a null in place of the whole list counts as missing.
    if (!n) {
      fail();
      return {};
    }
    out.append(*n);
  }
  return out;
}
