#pragma once

#include <QString>

// Decimal text of binary floating-point numbers, the way amounts and prices
// are shown everywhere in the client.
class DecimalText {
 public:
  // `value` with exactly `places` decimals (clamped to 0..20). Rounds the exact
  // binary value; an exact tie rounds away from zero (so 2.5 → "3" and, since
  // 1.005 is stored slightly below itself, 1.005 → "1.00"). Negative zero and
  // values rounding to zero keep the sign only when the value is below zero
  // ("-0.00" for -0.001, "0.00" for -0.0). Non-finite values give "--".
  static QString fixed(double value, int places);
  // The text of fixed() written into `out` (Latin-1, kMaxFixedLength chars
  // at most, not terminated) without allocating; answers its length.
  static int fixedInto(double value, int places, char* out);

  // The shortest text that reads back as the same double, laid out the way a
  // script engine writes numbers: integers without ".0", plain notation for
  // 1e-7 < |value| < 1e21, otherwise "1.5e+21" / "1e-7". -0 gives "0".
  // Non-finite values give "--".
  static QString shortest(double value);

  static constexpr int kMaxPlaces = 20;
  // Sign, 310 integer digits (309 and a carry), point, places.
  static constexpr int kMaxFixedLength = 1 + 310 + 1 + kMaxPlaces;
};
