/*
 * Reads typed members from a JSON object and remembers the first failure. Each typed read goes
 * through member(), which separates "nothing there" from "wrong type"; only the latter calls
 * fail(). Callers read all they need and then ask ok() once.
 */
#include "services/bean/login/json_field_reader.h"

#include "services/bean/common/base_response.h"

#include <QVariant>

#include <cmath>

std::optional<qint64> JsonFieldReader::toInteger(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const QVariant v = value.toVariant();
  // Integers held as 64-bit are taken directly, which keeps values beyond 2^53 exact.
  if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
  const double d = value.toDouble();
  constexpr double kExactLimit = 9007199254740992.0;  // 2^53
  // Above 2^53 a double can no longer hold every integer, so such values are refused, as are
  // fractions like 2.5.
  if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= kExactLimit) return qint64(d);
  return std::nullopt;
}

std::optional<QJsonValue> JsonFieldReader::member(const QString& key) const {
  const QJsonValue v = object_.value(key);
  if (v.isUndefined() || v.isNull()) return std::nullopt;
  return v;
}

void JsonFieldReader::fail(const QString& key) {
  // Later failures do not overwrite the first key. ok() tests this text for emptiness, so the key
  // passed in must not be empty.
  if (failedKey_.isEmpty()) failedKey_ = key;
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
  const auto n = toInteger(*v);
  // The text "5" under the key lands here and fails the read; an absent key has already returned
  // without failing.
  if (!n) fail(key);
  return n;
}

std::optional<QJsonArray> JsonFieldReader::array(const QString& key) {
  const auto v = member(key);
  if (!v) return std::nullopt;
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
  if (v->isString() || v->isDouble()) return BaseResponse::valueText(*v);
  fail(key);
  return std::nullopt;
}
