/*
 * Computes the quantities and amounts of the order forms from texts, rules and holdings. Texts are
 * parsed first, results that are not finite become 0, and quantities are brought to whole hands
 * through OrderSteps where the forms need it. Nothing is stored, so the functions can be called in
 * any order.
 */
#include "pages/trade/pc/trade_stock/trade_form/trade_form_figures.h"

#include "pages/main/position_map.h"
#include "pages/trade/pc/trade_stock/manager/form_numbers.h"
#include "pages/trade/pc/trade_stock/manager/order_steps.h"
#include "services/bean/trade/buy_cost.h"
#include "utils/common/qd_utils.h"

#include <cmath>

namespace TradeFormFigures {

namespace {

double numberOrZero(const QString& text) {
  if (text.isEmpty()) return 0;
  const std::optional<double> value = QDUtils::parseNumber(text);
  return value && std::isfinite(*value) ? *value : 0;
}

}  // namespace

QString rateCurrency(int marketType) {
  if (marketType == 1) return {};
  return marketType == 2 ? QStringLiteral("USD") : QStringLiteral("CNH");
}

qint64 canBuyCount(double fycash, double rate, const MinChangeInfo& rules, const QString& priceText, int scaleCount) {
  const std::optional<double> price = FormNumbers::roundedPrice(priceText, scaleCount);
  if (!price) return 0;
  const double unitCost = BuyCost::unitCost(*price, rate, scaleCount);
  const double most = BuyCost::affordableShares(fycash, rules.marginRate, unitCost);
  // The limits are compared as doubles before the cast, because converting a double outside the
  // range of qint64 is undefined.
  if (!std::isfinite(most) || most < double(rules.minValue) || most < 0) return 0;
  const qint64 n = most > double(rules.maxvalue) ? rules.maxvalue : qint64(most);
  // With most = 1234.5, a minimum of 100 and a maximum of 10000, n is 1234 before it is taken to
  // whole hands.
  return OrderSteps::stockCount(n, rules.handsnum).toLongLong();
}

double amount(const QString& quantityText, const QString& priceText) {
  QString digits = quantityText;
  digits.remove(u',');
  const double value = numberOrZero(digits) * numberOrZero(priceText);
  // Two finite factors can still overflow to infinity when multiplied.
  return std::isfinite(value) ? value : 0;
}

QString marginRatioText(double ratio) {
  // Read at two decimals first, so that 0.07 × 100 shows "7%", not "7.00%".
  const double shown = std::isfinite(ratio) ? QDUtils::doubleToDouble(ratio, 2) : 0;
  return QString::number(shown, 'f', std::fmod(shown, 1.0) == 0 ? 0 : 2) + u'%';
}

qint64 sellableCount(const PositionMap* positions, const QString& innerCode, qint64 kynum) {
  qint64 available = 0;
  if (positions)
    if (const StockPositionInfo* held = positions->find(innerCode))
      available = std::max<qint64>(held->availableCount, 0);
  // A security that is not held still gives kynum: 0 + 200 = 200.
  return available + kynum;
}

qint64 startingSellQuantity(qint64 sellable, const MinChangeInfo& rules) {
  // With a minimum of 100 and a maximum of 5000, a sellable 60 starts at 60, 8000 at 5000 and 700
  // at 100.
  if (sellable < rules.minValue) return sellable;
  if (rules.maxvalue < sellable) return rules.maxvalue;
  return rules.minValue;
}

QString fractionQuantity(qint64 base, int index, qint64 hand) {
  // Integer division drops the remainder: 1000 at index 2 gives 1000 / 3 = 333. An index of -1
  // would divide by zero, so callers check the range first.
  const qint64 share = base / (index + 1);
  return QDUtils::formatMoney(OrderSteps::stockCount(share, hand), 0);
}

}  // namespace TradeFormFigures
