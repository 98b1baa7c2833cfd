/*
 * Formats a number for display, either scaled to a large unit or in full with grouped digits. The
 * core writes UTF-16 into the caller's buffer and returns the length without a terminator; the
 * string version wraps it with a local buffer.
 */
#include "utils/common/big_num_text.h"

#include "utils/common/decimal_text.h"

#include <cmath>

namespace {

// `value` with `places` decimals, then `unit`.
int scaledInto(double value, int places, const char16_t* unit, char16_t* out) {
  char text[DecimalText::kMaxFixedLength];
  const int length = DecimalText::fixedInto(value, places, text);
  int n = 0;
  for (int i = 0; i < length; ++i) out[n++] = char16_t(static_cast<unsigned char>(text[i]));
  for (const char16_t* u = unit; *u; ++u) out[n++] = *u;
  return n;
}

// "," before every run of three digits that ends the integer part, never
// right after a leading "-".
int groupedInto(double value, int places, char16_t* out) {
  // For -1234567.5 with 2 places the text is "-1234567.50" and `integerEnd` is 8, so commas go
  // before positions 2 and 5: "-1,234,567.50".
  char text[DecimalText::kMaxFixedLength];
  const int length = DecimalText::fixedInto(value, places, text);
  int integerEnd = 0;
  while (integerEnd < length && text[integerEnd] != '.') ++integerEnd;
  const int firstDigit = length > 0 && text[0] == '-' ? 1 : 0;
  int n = 0;
  for (int i = 0; i < length; ++i) {
    // Without the first test -123456 would read "-,123,456".
    if (i > firstDigit && i < integerEnd && (integerEnd - i) % 3 == 0) out[n++] = u',';
    out[n++] = char16_t(static_cast<unsigned char>(text[i]));
  }
  return n;
}

}  // namespace

int BigNumText::into(double value, bool chinese, int smallPlaces, char16_t* out) {
  // Infinity and NaN have no digits to show and are caught before any scaling or formatting.
  if (!std::isfinite(value)) {
    out[0] = u'-';
    out[1] = u'-';
    return 2;
  }
  if (chinese) {
    // The largest unit is tested first, since a value above it also passes the smaller thresholds.
    if (value > 100000000) return scaledInto(value / 100000000, 2, u"亿", out);
    // The unit is 10,000 although the threshold is 100,000.
    if (value > 100000) return scaledInto(value / 10000, 2, u"万", out);
  } else {
    if (value > 1000000000) return scaledInto(value / 1000000000, 2, u" B", out);
    if (value > 1000000) return scaledInto(value / 1000000, 2, u" M", out);
    // Thresholds are exclusive: 250000 reads "250.00 T", while 100000 itself is written in full.
    // `smallPlaces` counts only for numbers without a unit.
    if (value > 100000) return scaledInto(value / 1000, 2, u" T", out);
  }
  return groupedInto(value, smallPlaces, out);
}

QString BigNumText::text(double value, const QString& locale, int smallPlaces) {
  char16_t out[kMaxLength];
  // Only the exact text "zh_CN" selects the Chinese units; any other locale gets B, M and T.
  const int length = into(value, locale == QLatin1String("zh_CN"), smallPlaces, out);
  return QString(reinterpret_cast<const QChar*>(out), length);
}
