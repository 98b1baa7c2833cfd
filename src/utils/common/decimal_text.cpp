#include "utils/common/decimal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

const QString kNoValue = QStringLiteral("--");

// The exact decimal expansion of a finite, non-negative double into `out`
// (kExpansionSize chars), answering its length. A double is M * 2^(e-53)
// with an integer M < 2^53, so it has at most 53 - e fractional decimal
// digits (capped by the smallest subnormal's 1074).
constexpr int kExpansionSize = 309 + 2 + 1074 + 8;  // integer digits, point, fraction, slack

int exactExpansion(double magnitude, char* out) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int digits = std::clamp(53 - exponent, 0, 1074);
  const auto result = std::to_chars(out, out + kExpansionSize, magnitude, std::chars_format::fixed, digits);
  return static_cast<int>(result.ptr - out);
}

}  // namespace

int DecimalText::fixedInto(double value, int places, char* out) {
  if (!std::isfinite(value)) {
    out[0] = '-';
    out[1] = '-';
    return 2;
  }
  places = std::clamp(places, 0, kMaxPlaces);
  const bool negative = value < 0;
  char text[kExpansionSize];
  const int length = exactExpansion(std::fabs(value), text);
  const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(length)));
  const int integerLength = point ? static_cast<int>(point - text) : length;
  const char* fraction = point ? point + 1 : text + length;
  const int fractionLength = point ? length - integerLength - 1 : 0;

  // Any dropped remainder starting with 5 or more is at least half a unit of
  // the last kept place, so rounding up there is "ties away from zero".
  const bool roundUp = fractionLength > places && fraction[places] >= '5';

  // digits[0] is kept free for a carry out of the integer part.
  char digits[1 + 309 + kMaxPlaces];
  int end = 1;
  std::memcpy(digits + end, text, static_cast<std::size_t>(integerLength));
  end += integerLength;
  for (int i = 0; i < places; ++i) digits[end++] = i < fractionLength ? fraction[i] : '0';
  int begin = 1;
  if (roundUp) {
    int i = end - 1;
    for (; i >= 1; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 1) {
      digits[0] = '1';
      begin = 0;
    }
  }

  const int keptInteger = end - begin - places;
  char* o = out;
  if (negative) *o++ = '-';
  std::memcpy(o, digits + begin, static_cast<std::size_t>(keptInteger));
  o += keptInteger;
  if (places > 0) {
    *o++ = '.';
    std::memcpy(o, digits + begin + keptInteger, static_cast<std::size_t>(places));
    o += places;
  }
  return static_cast<int>(o - out);
}

QString DecimalText::fixed(double value, int places) {
  if (!std::isfinite(value)) return kNoValue;
  char text[kMaxFixedLength];
  return QString::fromLatin1(text, fixedInto(value, places, text));
}

QString DecimalText::shortest(double value) {
  if (!std::isfinite(value)) return kNoValue;
  if (value == 0) return QStringLiteral("0");

  // Shortest round-trip digits in scientific form: d[.ddd]e±x.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  const std::string sci(buffer, result.ptr);
  const std::size_t e = sci.find('e');
  std::string digits = sci.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int k = static_cast<int>(digits.size());
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  const int n = exponent + 1;  // position of the point

  std::string out = value < 0 ? "-" : "";
  if (k <= n && n <= 21) {
    out += digits + std::string(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  } else {
    out += digits.substr(0, 1);
    if (k > 1) out += "." + digits.substr(1);
    out += n - 1 >= 0 ? "e+" : "e-";
    out += std::to_string(std::abs(n - 1));
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}
