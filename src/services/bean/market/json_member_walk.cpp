/*
 * Indexes an object's members once, then answers typed reads by position. The constructor copies
 * the object into a CBOR map and stores in position_ where each wanted name was found, or -1. The
 * typed reads take the number of a name, not its text, and go through member, which treats null as
 * missing. A failed read clears ok_, which nothing sets again, so callers check ok after their
 * last read.
 */
#include "services/bean/market/json_member_walk.h"

#include <algorithm>
#include <cmath>

JsonMemberWalk::JsonMemberWalk(const QJsonObject& object, const QCborValue* names, int count)
    : map_(QCborMap::fromJsonObject(object)) {
  // Keeps n inside position_; the caller must still supply that many names.
  count = std::clamp(count, 0, kMaxNames);
  position_.fill(-1);
  int expected = 0;
  qsizetype index = 0;
  for (auto it = map_.constBegin(); it != map_.constEnd(); ++it, ++index) {
    const QCborValue key = it.key();
    // Try the name that follows the last one found first, then all the others.
    for (int tried = 0; tried < count; ++tried) {
      // The remainder wraps the search: with 3 names and the last one just found, expected is 3
      // and the next search starts at 0.
      const int n = (expected + tried) % count;
      if (position_[n] < 0 && key == names[n]) {
        position_[n] = index;
        // A key that matches no name leaves expected alone, so unknown members do not disturb the
        // sequence.
        expected = n + 1;
        break;
      }
    }
  }
}

std::optional<JsonMemberWalk::Member> JsonMemberWalk::member(int name) const {
  if (name < 0 || name >= kMaxNames || position_[name] < 0) return std::nullopt;
  // Refers into map_, so it must not outlive this object.
  const QCborValueConstRef value = (map_.constBegin() + position_[name]).value();
  const QCborValue::Type type = value.type();
  if (type == QCborValue::Null || type == QCborValue::Undefined) return std::nullopt;
  return Member{type, value};
}

QString JsonMemberWalk::text(int name) {
  const auto v = member(name);
  if (!v || v->type != QCborValue::String) {
    ok_ = false;
    return QString();
  }
  return v->value.toString();
}

QString JsonMemberWalk::text(int name, const QString& fallback) {
  const auto v = member(name);
  if (!v) return fallback;
  if (v->type != QCborValue::String) {
    ok_ = false;
    return fallback;
  }
  return v->value.toString();
}

std::optional<qint64> JsonMemberWalk::optionalInteger(int name) {
  const auto v = member(name);
  if (!v) return std::nullopt;
  if (v->type == QCborValue::Integer) return v->value.toInteger();
  if (v->type == QCborValue::Double) {
    // A number written with a fraction or an exponent: whole and exact only.
    const double d = v->value.toDouble();
    constexpr double kExactLimit = 9007199254740992.0;  // 2^53
    // A double of 1000.0 gives 1000, while 2.5 falls through and fails. The limit also keeps the
    // cast within the range of qint64.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= kExactLimit) return qint64(d);
  }
  ok_ = false;
  return std::nullopt;
}

qint64 JsonMemberWalk::integer(int name) {
  const auto v = optionalInteger(name);
  // optionalInteger does not fail on a missing member, so the required form adds that here.
  if (!v) ok_ = false;
  return v.value_or(0);
}

qint64 JsonMemberWalk::integer(int name, qint64 fallback) { return optionalInteger(name).value_or(fallback); }

double JsonMemberWalk::number(int name, double fallback) {
  const auto v = member(name);
  if (!v) return fallback;
  if (v->type == QCborValue::Integer) return double(v->value.toInteger());
  if (v->type == QCborValue::Double) return v->value.toDouble();
  ok_ = false;
  return fallback;
}
