#pragma once

#include <QString>

// Large amounts and quantities in short form: Chinese units (亿, 万) or
// English ones (B, M, T) above their thresholds, otherwise the number with
// `smallPlaces` decimals and thousands separators. The text behind
// QDUtils::bigNumChange and bigNumChangeNoZero.
class BigNumText {
 public:
  // UTF-16 units of the longest text.
  static constexpr int kMaxLength = 1 + 310 + 103 + 1 + 20 + 2;

  // The text written into `out` (kMaxLength units at most) without
  // allocating; answers its length. Non-finite values give "--".
  static int into(double value, bool chinese, int smallPlaces, char16_t* out);
  static QString text(double value, const QString& locale, int smallPlaces);
};
