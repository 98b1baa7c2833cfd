#pragma once

#include <QString>

#include <optional>

// Reading an order form's price and quantity texts the way the checks need
// them, without throwing and without allocating on the common path.
namespace FormNumbers {

// The largest quantity an order can carry (the order frame's 32-bit field).
inline constexpr qint64 kMaxOrderQty = 2147483647;

// The price text read as a number and rounded to `places` decimals through
// its fixed-decimal text (ties away from zero on the exact binary value);
// nothing for a text that is no finite number.
std::optional<double> roundedPrice(const QString& text, int places);
// A price already held as a number, rounded the same way; nothing when it is
// not finite.
std::optional<double> roundedPrice(double value, int places);

struct Quantity {
  enum class Kind { Empty, NotInteger, Fits, TooBig };
  Kind kind = Kind::Empty;
  qint64 value = 0;  // with Fits

  bool fits() const { return kind == Kind::Fits; }
};
// The quantity text with its "," separators left out, as a whole number.
// A number beyond kMaxOrderQty (or beyond 64 bits) is TooBig, never wrapped.
Quantity quantity(const QString& text);

// The quantity written with "," separators.
QString quantityText(qint64 value);

}  // namespace FormNumbers
