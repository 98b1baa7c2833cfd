/*
 * Computes a fee in integers only: the percentage text becomes millionths of a percent, is
 * multiplied by whole units, and the rounded cents are printed as money.
 */
#include "pages/trade/pc/trade_options/widget/option_fee.h"

#include "utils/common/qd_utils.h"

#include <QRegularExpression>

#include <limits>

namespace OptionFee {

qint64 rateMillionths(QString text) {
  text.remove(u'%');
  text = text.trimmed();
  static const QRegularExpression decimal(QStringLiteral("^(\\d{1,6})(?:\\.(\\d{0,6}))?$"));
  const QRegularExpressionMatch m = decimal.match(text);
  if (!m.hasMatch()) return 0;
  // Padding to six digits turns "4.5" into 4 and "500000", so 4500000.
  const QString fraction = m.captured(2).leftJustified(6, u'0');
  return m.captured(1).toLongLong() * 1000000 + fraction.toLongLong();
}

qint64 feeCents(qint64 units, qint64 rate) {
  // units × rate (percent) is the fee in cents before the division by 10^6.
  const __int128 product = static_cast<__int128>(units) * rate;
  // 1001 units at 4500000 give 4504500000; the added half makes 4505 cents.
  const __int128 cents = (product + 500000) / 1000000;
  return cents > std::numeric_limits<qint64>::max() ? std::numeric_limits<qint64>::max() : static_cast<qint64>(cents);
}

QString centsText(qint64 cents) {
  return QDUtils::formatMoney(QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0')));
}

}  // namespace OptionFee
