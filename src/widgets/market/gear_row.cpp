#include "widgets/market/gear_row.h"

#include "utils/common/decimal_text.h"
#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <cmath>

namespace {

const QString kMissing = QStringLiteral("--");

bool shown(const QList<double>& values, int i) {
  return i < values.size() && std::isfinite(values[i]) && values[i] != 0;
}

}  // namespace

QList<GearRow> GearBook::rows(const QColor& neutral, const QString& locale) const {
  auto row = [&](const QString& side, const QList<double>& prices, const QList<double>& quantities, int i) {
    GearRow r;
    r.label = Texts::tr(side) + QString::number(i + 1);
    r.priceColor = neutral;
    if (shown(prices, i)) {
      const double price = prices[i];
      r.price = DecimalText::fixed(price, decimalDigits);
      if (price > preClosePrice) r.priceColor = QColor::fromRgba(kRise);
      else if (price < preClosePrice) r.priceColor = QColor::fromRgba(kFall);
    } else {
      r.price = kMissing;
    }
    r.quantity = shown(quantities, i) ? QDUtils::bigNumChangeNoZero(quantities[i], locale) : kMissing;
    return r;
  };
  QList<GearRow> rows;
  for (int i = kLevels - 1; i >= 0; --i) rows.append(row(QStringLiteral("卖"), sellPrices, sellQuantities, i));
  for (int i = 0; i < kLevels; ++i) rows.append(row(QStringLiteral("买"), buyPrices, buyQuantities, i));
  return rows;
}
