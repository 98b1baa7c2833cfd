/*
 * Reads typed members out of one JSON object and remembers whether a read went wrong. The typed
 * readers look a key up through member, which hides absent and null, then check the type and call
 * fail on a mismatch. The required and fallback forms build on the optional ones. A failure does
 * not stop later reads, so callers read what they need and check ok before using the values.
 */
#include "services/bean/common/json_field_reader.h"

#include "services/bean/common/base_response.h"

#include <QVariant>

#include <cmath>

namespace {

// QJsonValue and a reference into an object read alike.
template <class Value>
std::optional<qint64> integerOf(const Value& value) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  // Every integer below 2^53 in magnitude is exact as a double and no larger
  // one rounds below 2^53, so the common case needs no look at the storage.
  if (std::fabs(d) < kExactLimit && std::trunc(d) == d) return qint64(d);
  // Reached by fractions, by non-finite values and from 2^53 up. 9007199254740993 becomes
  // 9007199254740992 as a double, so the exact digits must come from the stored integer.
  const QVariant v = value.toVariant();
  if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
  // Only a double of exactly 2^53 in magnitude can still pass here; 2.5 and 1e300 give nothing.
  if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= kExactLimit) return qint64(d);
  return std::nullopt;
}

}  // namespace

std::optional<qint64> JsonFieldReader::toInteger(const QJsonValue& value) { return integerOf(value); }

std::optional<QJsonValueConstRef> JsonFieldReader::find(const QString& key) const {
  if (object_.size() > kKeysCompared) {
    const auto it = object_.constFind(key);
    if (it == object_.constEnd()) return std::nullopt;
    return *it;
  }
  if (!keysTaken_) {
    for (auto it = object_.constBegin(); it != object_.constEnd(); ++it) keys_.append(it.key());
    keysTaken_ = true;
  }
  // keys_[i] belongs to the i-th member, so the index is also the offset from constBegin. This
  // holds because object_ does not change after construction; the returned reference points into
  // it and must not outlive the reader.
  for (qsizetype i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return *(object_.constBegin() + i);
  return std::nullopt;
}

QJsonValue JsonFieldReader::value(const QString& key) const {
  const auto found = find(key);
  return found ? QJsonValue(*found) : QJsonValue(QJsonValue::Undefined);
}

std::optional<QJsonValueConstRef> JsonFieldReader::member(const QString& key) const {
  auto found = find(key);
  if (!found) return std::nullopt;
  const QJsonValue::Type type = found->type();
  if (type == QJsonValue::Null || type == QJsonValue::Undefined) return std::nullopt;
  return found;
}

void JsonFieldReader::fail(const QString& key) {
  // The flag guards the name, so a first failure reported without a key keeps failedKey_ empty
  // even when a named one follows.
  if (!failed_) failedKey_ = key;
  failed_ = true;
}

std::optional<QString> JsonFieldReader::text(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  if (!v->isString()) {
    fail(key);
    return std::nullopt;
  }
  return v->toString();
}

std::optional<qint64> JsonFieldReader::integer(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  const auto n = integerOf(*v);
  if (!n) fail(key);
  return n;
}

std::optional<double> JsonFieldReader::number(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  if (!v->isDouble()) {
    fail(key);
    return std::nullopt;
  }
  return v->toDouble();
}

std::optional<QJsonArray> JsonFieldReader::array(const QString& key) { return array(key, false); }

std::optional<QJsonArray> JsonFieldReader::array(const QString& key, bool required) {
  const auto v = member(key);
  if (!v) {
    if (required) fail(key);
    return std::nullopt;
  }
  if (!v->isArray()) {
    fail(key);
    return std::nullopt;
  }
  return v->toArray();
}

std::optional<QJsonObject> JsonFieldReader::object(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  if (!v->isObject()) {
    fail(key);
    return std::nullopt;
  }
  return v->toObject();
}

std::optional<QString> JsonFieldReader::code(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
  // Other types are refused although valueText could render them: true fails the read instead of
  // becoming the code "true".
  if (v->isString() || v->isDouble()) return BaseResponse::valueText(QJsonValue(*v));
  fail(key);
  return std::nullopt;
}

QString JsonFieldReader::requiredText(const QString& key) {
  const auto v = text(key);
  // Covers the absent or null member, which text passes over without a failure. After a type
  // mismatch the key is already recorded and this second call changes nothing. The empty string
  // returned then is only a placeholder.
  if (!v) fail(key);
  return v.value_or(QString());
}

qint64 JsonFieldReader::requiredInteger(const QString& key) {
  const auto v = integer(key);
  if (!v) fail(key);
  return v.value_or(0);
}

double JsonFieldReader::requiredNumber(const QString& key) {
  const auto v = number(key);
  if (!v) fail(key);
  return v.value_or(0);
}

QJsonObject JsonFieldReader::requiredObject(const QString& key) {
  const auto v = object(key);
  if (!v) fail(key);
  return v.value_or(QJsonObject());
}

// A member of the wrong type also yields the fallback, but the read is then marked as failed, so
// ok tells the two cases apart.
QString JsonFieldReader::text(const QString& key, const QString& fallback) { return text(key).value_or(fallback); }

qint64 JsonFieldReader::integer(const QString& key, qint64 fallback) { return integer(key).value_or(fallback); }

double JsonFieldReader::number(const QString& key, double fallback) { return number(key).value_or(fallback); }

QList<double> JsonFieldReader::numbers(const QString& key) {
  QList<double> out;
  const auto items = array(key, false);
  if (!items) return out;
  out.reserve(items->size());
  for (const QJsonValue& item : *items) {
    if (!item.isDouble()) {
      fail(key);
      // Drops the numbers already collected: [1, "x", 3] gives an empty list and a failed read,
      // not [1].
      return {};
    }
    out.append(item.toDouble());
  }
  return out;
}

QList<qint64> JsonFieldReader::integers(const QString& key) {
  QList<qint64> out;
  const auto items = array(key, false);
  if (!items) return out;
  out.reserve(items->size());
  for (const QJsonValue& item : *items) {
    const auto n = toInteger(item);
    if (!n) {
      fail(key);
      return {};
    }
    out.append(*n);
  }
  return out;
}
