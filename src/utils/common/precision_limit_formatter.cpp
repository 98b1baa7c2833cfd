#include "utils/common/precision_limit_formatter.h"

#include <algorithm>

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

QDUtils::EditingValue PrecisionLimitFormatter::formatEditUpdate(const QDUtils::EditingValue& oldValue,
                                                                const QDUtils::EditingValue& newValue) const {
  const QString& text = newValue.text;
  if (text.startsWith(QLatin1Char('.'))) return QDUtils::cursorRight(QStringLiteral("0."));
  if (text.isEmpty()) return QDUtils::EditingValue{};
  if (std::none_of(text.begin(), text.end(), isDigit)) return oldValue;

  if (text.startsWith(QLatin1Char('0'))) {
    // A leading zero directly followed by another digit: "05" → "0". The piece
    // between the first and second "0" is empty for "00", so that is left to
    // the rules below.
    const QString afterFirstZero = text.split(QLatin1Char('0')).value(1);
    if (!afterFirstZero.isEmpty() && isDigit(afterFirstZero.front())) return QDUtils::cursorRight(QStringLiteral("0"));
    if (scale_ == 0) return QDUtils::cursorRight(QStringLiteral("0"));
  }

  const qsizetype points = text.count(QLatin1Char('.'));
  if (points > 1) return oldValue;
  if (points == 1) {
    const qsizetype decimals = text.size() - text.indexOf(QLatin1Char('.')) - 1;
    return decimals <= scale_ ? newValue : oldValue;
  }
  return text.startsWith(QStringLiteral("00")) ? oldValue : newValue;
}
