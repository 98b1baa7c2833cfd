#include "utils/common/decimal_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

const QString kNoValue = QStringLiteral("--");

// The exact decimal expansion of a finite, non-negative double. A double is
// M * 2^(e-53) with an integer M < 2^53, so it has at most 53 - e fractional
// decimal digits (capped by the smallest subnormal's 1074).
std::string exactExpansion(double magnitude) {
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int digits = std::clamp(53 - exponent, 0, 1074);
  // 309 integer digits at most, the point, the fraction, and some slack.
  std::string out(309 + 2 + static_cast<std::size_t>(digits) + 8, '\0');
  const auto result = std::to_chars(out.data(), out.data() + out.size(), magnitude,
                                    std::chars_format::fixed, digits);
  out.resize(static_cast<std::size_t>(result.ptr - out.data()));
  return out;
}

}  // namespace

QString DecimalText::fixed(double value, int places) {
  if (!std::isfinite(value)) return kNoValue;
  places = std::clamp(places, 0, kMaxPlaces);
  const bool negative = value < 0;
  std::string text = exactExpansion(std::fabs(value));

  const std::size_t point = text.find('.');
  std::string integer = point == std::string::npos ? text : text.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);

  // Any dropped remainder starting with 5 or more is at least half a unit of
  // the last kept place, so rounding up there is "ties away from zero".
  const bool roundUp = fraction.size() > static_cast<std::size_t>(places) &&
                       fraction[static_cast<std::size_t>(places)] >= '5';
  fraction.resize(static_cast<std::size_t>(places), '0');

  std::string digits = integer + fraction;
  if (roundUp) {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[static_cast<std::size_t>(i)] == '9') {
        digits[static_cast<std::size_t>(i)] = '0';
      } else {
        ++digits[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }

  const std::size_t integerLength = digits.size() - static_cast<std::size_t>(places);
  std::string out = negative ? "-" : "";
  out += digits.substr(0, integerLength);
  if (places > 0) {
    out += '.';
    out += digits.substr(integerLength);
  }
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString DecimalText::shortest(double value) {
  if (!std::isfinite(value)) return kNoValue;
  if (value == 0) return QStringLiteral("0");

  // Shortest round-trip digits in scientific form: d[.ddd]e±x.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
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
    out += digits.substr(0, static_cast<std::size_t>(n)) + "." +
           digits.substr(static_cast<std::size_t>(n));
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
