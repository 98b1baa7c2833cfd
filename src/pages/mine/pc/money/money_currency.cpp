/*
 * Maps value 1 to list index 0, so 2 gives "CNH" while 0 and 4 give an empty string.
 */
#include "pages/mine/pc/money/money_currency.h"

#include <QStringList>

namespace MoneyCurrency {

QString codeOf(int value) {
  static const QStringList codes{QStringLiteral("HKD"), QStringLiteral("CNH"), QStringLiteral("USD")};
  return value >= 1 && value <= codes.size() ? codes[value - 1] : QString();
}

}  // namespace MoneyCurrency
