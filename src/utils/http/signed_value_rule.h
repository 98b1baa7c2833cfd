#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// The value that "sign_data" signs, derived from the millisecond count that
// "current_date" carries. The rule is shared with the server, and its
// constants are build settings (the "signing" object of the build
// configuration), so this is the only place that knows it. Header-only: the
// local broker checks signatures with the very same function.
//
// value = ((now XOR xorMask) * multiplier + addend) mod modulus, computed
// without overflow; the result lies in [0, modulus).
namespace SignedValueRule {

namespace detail {
inline std::optional<std::uint64_t> constant(const QJsonObject& signing, const char* name) {
  const QJsonValue v = signing.value(QLatin1String(name));
  if (!v.isDouble() || v.toVariant().typeId() != QMetaType::LongLong) return std::nullopt;
  const qint64 n = v.toInteger();
  if (n < 0) return std::nullopt;
  return static_cast<std::uint64_t>(n);
}
}  // namespace detail

// Nothing when the constants are missing or malformed: the request cannot be
// signed then.
inline std::optional<qint64> apply(qint64 nowMs, const QJsonObject& signing) {
  const auto multiplier = detail::constant(signing, "multiplier");
  const auto addend = detail::constant(signing, "addend");
  const auto xorMask = detail::constant(signing, "xorMask");
  const auto modulus = detail::constant(signing, "modulus");
  if (!multiplier || !addend || !xorMask || !modulus || *modulus == 0) return std::nullopt;
  const unsigned __int128 mixed = static_cast<std::uint64_t>(nowMs) ^ *xorMask;
  const unsigned __int128 value = (mixed * *multiplier + *addend) % *modulus;
  return static_cast<qint64>(value);
}

}  // namespace SignedValueRule
