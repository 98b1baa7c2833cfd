/*
 * Turns a position and its trading rules into a closing order, or into the reason why there is
 * none. make checks the rules, then asks price and quantity for their parts and tests both before
 * it fills in the order.
 */
#include "pages/trade/pc/trade_stock/trade_position/close_order.h"

#include "utils/common/decimal_text.h"
#include "utils/translation/texts.h"

#include <cmath>
#include <cstdlib>

namespace CloseOrder {

namespace {

// The security kind that is never rounded to trading units.
constexpr qint64 kAnyQuantityKind = 5;
// A price that lies on a tick must stay there although p × 0.99 / t lands a
// hair below the whole number in binary (1.00 × 0.99 / 0.01 = 98.999…).
constexpr double kTickSlack = 1e-9;

bool usableRules(const MinChangeInfo& rules) { return rules.handsnum > 0; }

}  // namespace

// With minValue and handsnum 100, -250 gives 250 and then 200, while 50 is below the minimum and
// stays 50. With handsnum 500 the same 250 rounds down to 0, which make refuses.
qint64 quantity(const StockPositionInfo& position, const MinChangeInfo& rules) {
  qint64 q = std::llabs(position.availableCount);
  if (q >= rules.minValue && rules.stockType != kAnyQuantityKind && rules.handsnum > 0) q -= q % rules.handsnum;
  return q;
}

std::optional<double> price(const StockPositionInfo& position, const MinChangeInfo& rules) {
  const double p = position.currentPrice;
  double result = p * kPriceFactor;
  if (position.type == 1) {
    const std::optional<double> tick = MinChangeInfo::getMinChangeResult(rules.minUnitStr, p);
    if (!tick || *tick <= 0) return std::nullopt;
    // Cuts down to a whole number of ticks: a price of 10.25 with a tick of 0.02 gives 10.1475, or
    // 507.375 ticks, and so 507 × 0.02 = 10.14.
    result = std::trunc(result / *tick + kTickSlack) * *tick;
  }
  const int places = position.type == 3 ? 2 : 3;
  return DecimalText::fixed(result, places).toDouble();
}

// When several reasons apply, the first check wins: rules, quantity, price, then unit.
std::variant<StockOrderInfo, Refusal> make(const StockPositionInfo& position, const MinChangeInfo& rules, qint64 userId,
                                           std::optional<qint64> unitId) {
  if (!usableRules(rules)) return Refusal::BadRules;
  const std::optional<double> closePrice = price(position, rules);
  if (!closePrice) return Refusal::BadRules;
  const qint64 closeQuantity = quantity(position, rules);
  if (closeQuantity == 0) return Refusal::NoQuantity;
  if (*closePrice <= 0) return Refusal::NoPrice;
  if (!unitId) return Refusal::NoUnit;
  StockOrderInfo order;
  order.stockId = position.stockId;
  order.orderQty = int(closeQuantity);
  order.orderPrice = *closePrice;
  order.userId = userId;
  order.unitId = *unitId;
  // Takes the opposite side of the position: openType 1 is closed with direction 2, any other with
  // 1.
  order.orderDirection = position.openType == 1 ? 2 : 1;
  order.operatorNo = userId;
  order.orderType = kOrderType;
  return order;
}

QString refusalText(Refusal refusal) {
  switch (refusal) {
    case Refusal::BadRules:
      // Shown as it stands, as the order checks show it.
      return QStringLiteral("股票配置信息错误，请联系客户经理");
    case Refusal::NoQuantity: return Texts::tr(QStringLiteral("可平数量为0"));
    case Refusal::NoPrice: return Texts::tr(QStringLiteral("价格必须大于0"));
    case Refusal::NoUnit: return Texts::tr(QStringLiteral("账户信息未加载，请稍后再试"));
  }
  return QString();
}

}  // namespace CloseOrder
