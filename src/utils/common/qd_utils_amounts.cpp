// QDUtils: amounts, prices and quantities as display text.
#include "utils/common/big_num_text.h"
#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <limits>

namespace {

const QString kNoAmountText = QStringLiteral("--");

// "," before every run of three digits that ends the integer part, only
// between two word characters (so never right after a leading "-").
QString groupThousands(const QString& working) {
  // The lookahead consumes no characters, so the replacement only inserts: "1234567" becomes
  // "1,234,567".
  static const QRegularExpression groups(QStringLiteral("\\B(?=(\\d{3})+(?!\\d))"));
  // The fraction is cut off before grouping, because the pattern would also match there and turn
  // "0.1234" into "0.1,234".
  const qsizetype point = working.indexOf(QLatin1Char('.'));
  QString integer = point < 0 ? working : working.left(point);
  integer.replace(groups, QStringLiteral(","));
  if (point < 0) return integer;
  // Only the piece up to a second "." follows, as a split and rejoin would keep.
  const qsizetype next = working.indexOf(QLatin1Char('.'), point + 1);
  return integer + QLatin1Char('.') + working.mid(point + 1, next < 0 ? -1 : next - point - 1);
}

// The rounded value only decides whether there is an amount to show: "0.004" with 2 places rounds
// to 0 and gives "--". The display text is made from the original text, so "1234" with 2 places
// keeps its zeros as "1,234.00".
QString amountWithCurrency(const QString& text, const QString& separator, const QString& currency, int toFixed) {
  if (text.isEmpty()) return kNoAmountText;
  const std::optional<double> rounded = QDUtils::stringToDouble(text, toFixed);
  // Negative zero equals 0 here too, and the finite test is needed because stringToDouble passes
  // infinity through.
  if (!rounded || *rounded == 0 || !std::isfinite(*rounded)) return kNoAmountText;
  return QDUtils::formatMoney(text, toFixed) + separator + currency;
}

// The decimal exponent of the first significant digit of a number text that
// matched the grammar ("123e5" → 7, "0.01" → -2).
qint64 decimalOrder(QByteArrayView text) {
  // The grammar allows one exponent mark at most, so one search or both give -1 and the maximum is
  // the position found.
  const qsizetype e = std::max(text.indexOf('e'), text.indexOf('E'));
  const QByteArrayView mantissa = e < 0 ? text : text.first(e);
  qint64 exponent = 0;
  if (e >= 0) {
    // Clamp absurd exponents instead of overflowing.
    const QByteArray digits = text.sliced(e + 1).toByteArray();
    // The conversion fails when the exponent does not fit 64 bits; the clamp keeps its sign, which
    // is what decides between infinity and zero.
    bool ok = false;
    exponent = digits.toLongLong(&ok);
    if (!ok) exponent = digits.startsWith('-') ? -1000000 : 1000000;
  }
  const qsizetype point = mantissa.indexOf('.');
  const QByteArrayView integer = point < 0 ? mantissa : mantissa.first(point);
  const QByteArrayView fraction = point < 0 ? QByteArrayView() : mantissa.sliced(point + 1);
  for (qsizetype i = 0; i < integer.size(); ++i) {
    // Leading zeros and a sign are skipped without shifting the result: "0012" finds "1" at index
    // 2, giving 4 - 2 - 1 = 1.
    if (integer[i] >= '1' && integer[i] <= '9') return integer.size() - i - 1 + exponent;
  }
  for (qsizetype i = 0; i < fraction.size(); ++i) {
    if (fraction[i] >= '1' && fraction[i] <= '9') return -(i + 1) + exponent;
  }
  // Without a non-zero digit there is no order; 0 puts the text on the zero side of the caller's
  // test.
  return 0;
}

bool isAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

struct NumberSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
};

// Where the number lies in text of the form
// \s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s* (white space being ASCII's),
// read by hand: a keystroke of an order form reads several numbers.
std::optional<NumberSpan> numberSpan(const QString& text) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  // Reading past the end yields 0, which matches no sign, digit, point or exponent mark, so the
  // steps below can look ahead without their own bounds checks.
  const auto at = [&text, n](qsizetype k) { return k < n ? text[k].unicode() : char16_t(0); };
  while (i < n && isAsciiSpace(at(i))) ++i;
  NumberSpan span{i, i};
  if (at(i) == u'+' || at(i) == u'-') ++i;
  // Counts digits on both sides of the point, so "5." and ".5" pass while "." and "-" are refused.
  qsizetype digits = 0;
  for (; isAsciiDigit(at(i)); ++i) ++digits;
  if (at(i) == u'.') {
    for (++i; isAsciiDigit(at(i)); ++i) ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (at(i) == u'e' || at(i) == u'E') {
    qsizetype k = i + 1;
    if (at(k) == u'+' || at(k) == u'-') ++k;
    const qsizetype exponentFrom = k;
    while (isAsciiDigit(at(k))) ++k;
    // An exponent mark without digits refuses the whole text: "1e+" is not read as 1.
    if (k == exponentFrom) return std::nullopt;
    i = k;
  }
  span.end = i;
  while (i < n && isAsciiSpace(at(i))) ++i;
  // Anything but white space after the number refuses the text. "1,234" stops at the comma, so
  // text that is already grouped is no number here.
  if (i != n) return std::nullopt;
  return span;
}

}  // namespace

// Checks the grammar first, then converts the span with std::from_chars, which needs contiguous
// chars and ignores the locale. The result may be infinite, so callers that format it must test
// for that.
std::optional<double> QDUtils::parseNumber(const QString& text) {
  const std::optional<NumberSpan> span = numberSpan(text);
  if (!span) return std::nullopt;
  // The span is ASCII: copied to the stack unless it is very long.
  const qsizetype length = span->end - span->begin;
  char shortCopy[64];
  // Declared outside the branch so that the buffer outlives the conversion that reads through
  // `copy`.
  QByteArray longCopy;
  char* copy = shortCopy;
  if (length > qsizetype(sizeof shortCopy)) {
    longCopy.resize(length);
    copy = longCopy.data();
  }
  for (qsizetype i = 0; i < length; ++i) copy[i] = char(text[span->begin + i].unicode());
  const char* begin = copy;
  const char* end = copy + length;
  if (begin != end && *begin == '+') ++begin;  // from_chars takes no "+"
  double value = 0;
  const auto result = std::from_chars(begin, end, value);
  // from_chars leaves `value` untouched in this case and does not tell overflow from underflow.
  // The decimal order does: "1e400" has order 400 and becomes infinity, "1e-400" has order -400
  // and becomes zero.
  if (result.ec == std::errc::result_out_of_range) {
    // The grammar matched, so only the magnitude is out of range: too big
    // reads as infinity (shown as "--"), too small as zero.
    const bool negative = *begin == '-';
    const double limit = decimalOrder(QByteArrayView(begin, end)) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -limit : limit;
  }
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

QString QDUtils::formatMoney(const QString& text, std::optional<int> toFixed) {
  const std::optional<double> number = parseNumber(text);
  if (!number) return text;
  if (!std::isfinite(*number)) return kNoAmountText;
  // Without `toFixed` the text itself is grouped, not the parsed number, so "1234.50" keeps its
  // last zero as "1,234.50".
  return groupThousands(toFixed ? DecimalText::fixed(*number, *toFixed) : text);
}

QString QDUtils::formatMoney(double value, std::optional<int> toFixed) {
  if (!std::isfinite(value)) return kNoAmountText;
  return groupThousands(toFixed ? DecimalText::fixed(value, *toFixed) : DecimalText::shortest(value));
}

// Strings take the text overload and so keep their own decimals; arrays and objects end in the
// default branch like null.
QString QDUtils::formatMoney(const QJsonValue& value, std::optional<int> toFixed) {
  switch (value.type()) {
    case QJsonValue::String: return formatMoney(value.toString(), toFixed);
    case QJsonValue::Double: return formatMoney(value.toDouble(), toFixed);
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default: return kNoAmountText;
  }
}

QString QDUtils::bigNumChange(double value, const QString& locale) { return BigNumText::text(value, locale, 2); }

QString QDUtils::bigNumChangeNoZero(double value, const QString& locale) { return BigNumText::text(value, locale, 0); }

QString QDUtils::getEndResultStr(const QString& text, const QString& cny, int toFixed) {
  return amountWithCurrency(text, QStringLiteral(" "), cny, toFixed);
}

QString QDUtils::getOptionStr(const QString& text, const QString& currency, int toFixed) {
  return amountWithCurrency(text, QString(), currency, toFixed);
}

QString QDUtils::stringByValueString(const QString& text) {
  const std::optional<double> number = parseNumber(text);
  return number ? DecimalText::fixed(*number, 2) : QString();
}

QString QDUtils::stringByValueDouble(std::optional<double> value) {
  return value ? DecimalText::fixed(*value, 2) : QString();
}

// Rounds by way of decimal text and parses that again, so "1234.567" to 2 places becomes the
// double nearest to 1234.57. Infinity from an oversized number is returned as it is: a value being
// present does not mean it is finite.
std::optional<double> QDUtils::stringToDouble(const QString& text, int places) {
  const std::optional<double> number = parseNumber(text);
  if (!number) return std::nullopt;
  if (!std::isfinite(*number)) return number;
  return parseNumber(DecimalText::fixed(*number, places));
}

double QDUtils::doubleToDouble(double value, int places) {
  if (!std::isfinite(value)) return value;
  return parseNumber(DecimalText::fixed(value, places)).value_or(value);
}

// The locale is read on each call, so a changed language shows the next time a value is formatted.
QString QDUtils::bigNumChange(double value) { return bigNumChange(value, Texts::localeName()); }

QString QDUtils::bigNumChangeNoZero(double value) { return bigNumChangeNoZero(value, Texts::localeName()); }
