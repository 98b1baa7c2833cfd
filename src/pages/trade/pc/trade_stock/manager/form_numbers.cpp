/*
 * Turns typed prices and quantities into numbers and writes quantities back with separators. A
 * short plain price is read directly, while other price texts take the slower rounding in QDUtils.
 * Quantities are read character by character, so the result can tell nothing typed, no number and
 * too large apart.
 */
#include "pages/trade/pc/trade_stock/manager/form_numbers.h"

#include "utils/common/qd_utils.h"

#include <charconv>
#include <cmath>

namespace {

// Whether the text is plain digits with at most one ".", at most `places`
// decimals and at most 15 digits: then its nearest double already rounds to
// itself and reading it is the whole rounding.
bool isShortDecimal(const QString& text, int places, char* out, qsizetype* length) {
  const qsizetype size = text.size();
  // The limit of 24 matches the buffer in roundedPrice, which this function fills without a
  // further bounds check.
  if (size == 0 || size > 24) return false;
  int digits = 0;
  int decimals = -1;
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = text.at(i).unicode();
    if (c >= u'0' && c <= u'9') {
      ++digits;
      if (decimals >= 0) ++decimals;
    } else if (c == u'.' && decimals < 0) {
      decimals = 0;
    } else {
      return false;
    }
    out[i] = char(c);
  }
  *length = size;
  // Without a point decimals stays -1 and passes for any places of 0 or more; "12.345" with 2
  // places has 3 decimals and goes the slow way.
  return digits > 0 && digits <= 15 && decimals <= places;
}

}  // namespace

namespace FormNumbers {

std::optional<double> roundedPrice(const QString& text, int places) {
  char buffer[24];
  qsizetype length = 0;
  if (isShortDecimal(text, places, buffer, &length)) {
    double value = 0;
    std::from_chars(buffer, buffer + length, value);
    return value;
  }
  const std::optional<double> rounded = QDUtils::stringToDouble(text, places);
  if (!rounded || !std::isfinite(*rounded)) return std::nullopt;
  return rounded;
}

std::optional<double> roundedPrice(double value, int places) {
  if (!std::isfinite(value)) return std::nullopt;
  return QDUtils::doubleToDouble(value, places);
}

Quantity quantity(const QString& text) {
  Quantity out;
  qint64 value = 0;
  bool negative = false;
  bool anyDigit = false;
  bool tooBig = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c == u',') continue;
    if ((c == u'-' || c == u'+') && !anyDigit && !negative && i == 0) {
      negative = c == u'-';
      continue;
    }
    if (c < u'0' || c > u'9') return {Quantity::Kind::NotInteger, 0};
    anyDigit = true;
    // Accumulating stops once the limit is passed, so value cannot overflow however long the text
    // is. The scan itself goes on, since a later letter still makes the text NotInteger.
    if (!tooBig) {
      value = value * 10 + (c - u'0');
      if (value > kMaxOrderQty) tooBig = true;
    }
  }
  if (!anyDigit) {
    // Only separators (or nothing): nothing typed; a lone sign is no number.
    const bool blank = text.isEmpty() || text.count(QLatin1Char(',')) == text.size();
    return {blank ? Quantity::Kind::Empty : Quantity::Kind::NotInteger, 0};
  }
  // A negative number beyond the range is reported as Fits with -kMaxOrderQty, so callers that
  // refuse quantities of 0 or less refuse it for its sign, not its size.
  if (tooBig) return {negative ? Quantity::Kind::Fits : Quantity::Kind::TooBig, negative ? -kMaxOrderQty : 0};
  out.kind = Quantity::Kind::Fits;
  out.value = negative ? -value : value;
  return out;
}

QString quantityText(qint64 value) { return QDUtils::formatMoney(QString::number(value)); }

}  // namespace FormNumbers
