/*
 * Rebuilds the text from the matches of one pattern, which drops other characters ("1a2" gives
 * "12"), then settles the point and the decimals.
 */
#include "widgets/form/input_format.h"

#include <QRegularExpression>

QDUtils::EditingValue InputFormat::formatEditUpdate(const QDUtils::EditingValue& oldValue,
                                                    const QDUtils::EditingValue& newValue) {
  static const QRegularExpression kept(QStringLiteral("([0-9]+\\.?)|(\\.?[0-9]+)|(\\.?)"));
  QString text;
  for (QRegularExpressionMatchIterator it = kept.globalMatch(newValue.text); it.hasNext();)
    text += it.next().captured();
  if (text.startsWith(QLatin1Char('.'))) {
    text = QStringLiteral("0.");
  } else if (const qsizetype point = text.indexOf(QLatin1Char('.')); point >= 0) {
    // Counts whatever follows the first point, a second point included: "1.234" gives the old
    // value back, while "1.2." passes and is cut to "1.2" below.
    if (text.size() - point - 1 > 2) return oldValue;
    const qsizetype second = text.indexOf(QLatin1Char('.'), point + 1);
    if (second >= 0) text = text.left(point) + QLatin1Char('.') + text.mid(point + 1, second - point - 1);
  }
  return {text, text.size()};
}
