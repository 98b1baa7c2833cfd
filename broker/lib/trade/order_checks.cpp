/*
 * Decides whether an order may be accepted, answering the first refusal met or nothing when all
 * checks pass. limitOrder() goes from the customer's state through quantity, price step and total
 * amount to sharesAndMoney(), which can also be asked alone. closingOrder() shares the first check
 * but then looks only at the closable quantity and a positive price. The functions read the order
 * and its context and change neither.
 */
#include "trade/order_checks.h"

#include "services/bean/trade/buy_cost.h"
#include "utils/common/qd_utils.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace OrderChecks {
namespace {

Refusal refusal(int code, const char* text) { return Refusal{code, QString::fromUtf8(text)}; }

// A missing key reads as 0, which is strict for some rules and lenient for others: without
// `maxvalue` no quantity fits, without `handsnum` no lot size is asked.
qint64 ruleInteger(const QJsonObject& rules, const char* key) { return rules.value(QLatin1String(key)).toInteger(); }
double ruleNumber(const QJsonObject& rules, const char* key) { return rules.value(QLatin1String(key)).toDouble(); }

// What every order of the customer must pass first.
std::optional<Refusal> customerAndTime(const Context& c) {
  // The order decides the message: a frozen account outside trading hours hears that it is frozen.
  if (c.frozen) return refusal(kFrozen, "账户已冻结");
  if (!c.unitMatches) return refusal(kWrongUnit, "资金账户不匹配");
  if (!c.tradable) return refusal(kClosedNow, "当前时间段不可交易");
  return std::nullopt;
}

bool quantityFits(const Order& o, const Context& c) {
  const QJsonObject& rules = c.rules;
  // This limit comes before the odd-lot exception, so it holds for selling a whole holding too.
  if (o.quantity <= 0 || o.quantity > ruleInteger(rules, "maxvalue")) return false;
  // Selling the whole holding clears an odd lot, whatever the hand.
  if (o.direction == 2 && o.quantity == c.claims.sellable()) return true;
  if (o.quantity < ruleInteger(rules, "minValue")) return false;
  const qint64 hand = ruleInteger(rules, "handsnum");
  const bool singleShares = ruleInteger(rules, "stockType") == 5;
  // With a hand of 500, 1000 fits and 750 does not. The test for a hand of 0 also avoids dividing
  // by zero.
  return singleShares || hand <= 0 || o.quantity % hand == 0;
}

// The buy form's cost of one share in HKD, at the price as its field rounds it.
double unitCostOf(double price, const Context& c) {
  return BuyCost::unitCost(QDUtils::doubleToDouble(price, c.priceDecimals), c.rateToHkd, c.priceDecimals);
}

MarginPricing pricingOf(const Context& c) { return {ruleNumber(c.rules, "marginRate"), c.rateToHkd, c.priceDecimals}; }

}  // namespace

Refusal unknownSecurity() { return refusal(kUnknownSecurity, "证券不存在"); }
Refusal notCancellable() { return refusal(kNotCancellable, "该委托不可撤单"); }

// Each entry reads "lower,upper,step". On "0.01,0.25,0.001;0.25,0.5,0.005" a price of 0.255 falls
// in the second entry, one step above 0.25, and passes; 0.253 is nearest to 0.255 and fails. A
// price outside every range fails, as does any price on an empty ladder.
bool onLadder(const QString& ladder, double price) {
  for (const QString& entry : ladder.split(u';', Qt::SkipEmptyParts)) {
    const QStringList parts = entry.split(u',');
    if (parts.size() != 3) continue;
    const double lower = parts[0].toDouble();
    const double upper = parts[1].toDouble();
    const double step = parts[2].toDouble();
    if (price < lower || price > upper || step <= 0) continue;
    const double steps = std::round((price - lower) / step);
    // The first range holding the price decides alone, so a bound shared by two ranges follows the
    // earlier one. Steps such as 0.005 are not exact in binary, hence the tolerance.
    return std::abs(lower + steps * step - price) <= 1e-9;
  }
  return false;
}

qint64 buyableQuantity(double price, const Context& c) {
  const double most =
      BuyCost::affordableShares(c.walletAvailable, ruleNumber(c.rules, "marginRate"), unitCostOf(price, c));
  // Written as a negation so that NaN gives 0 as well as a negative result.
  if (!(most >= 0)) return 0;
  constexpr double kLargest = 9.0e18;  // below qint64's limit, beyond any order's quantity
  // Converting a double beyond qint64's range is undefined, so it is capped first; the cast cuts
  // 199.9 to 199.
  return most >= kLargest ? qint64(kLargest) : qint64(most);
}

double buyCost(const Order& o, const Context& c) { return pricingOf(c).costOf(o.quantity, o.price); }

double saleHoldIncrease(const Order& o, const Context& c) {
  if (o.direction != 2) return 0;
  const MarginPricing pricing = pricingOf(c);
  // The hold is worked out over all claims together, so the sale's own part is a difference: 3000
  // with it and 1000 without make 2000.
  return c.claims.withSale({o.price, o.quantity}).shortSaleHold(pricing) - c.claims.shortSaleHold(pricing);
}

std::optional<Refusal> limitOrder(const Order& o, const Context& c) {
  if (auto refused = customerAndTime(c)) return refused;
  if (!quantityFits(o, c)) return refusal(kBadQuantity, "委托数量不符合交易规则");
  if (!(o.price > 0) || !onLadder(c.rules.value(QLatin1String("minUnitStr")).toString(), o.price))
    return refusal(kBadPrice, "委托价格不符合最小变动价位");
  // An amount equal to the limit still passes.
  if (o.price * double(o.quantity) > ruleNumber(c.rules, "maxNum")) return refusal(kOverAmount, "委托金额超过最高限额");
  return sharesAndMoney(o, c);
}

std::optional<Refusal> sharesAndMoney(const Order& o, const Context& c) {
  if (o.direction == 1) {
    if (o.quantity > buyableQuantity(o.price, c)) return refusal(kNoFunds, "资金不足");
    return std::nullopt;
  }
  // With 300 sellable and 200 lendable, a sale of 500 passes and 501 is refused.
  if (o.quantity > c.claims.sellable() + c.claims.lendable()) return refusal(kNotSellable, "可卖数量不足");
  const double more = saleHoldIncrease(o, c);
  // A sale that adds no hold passes even when the wallet has nothing available.
  if (more > 0 && more > c.walletAvailable) return refusal(kNoFunds, "资金不足");
  return std::nullopt;
}

std::optional<Refusal> closingOrder(const Order& o, const Context& c) {
  if (auto refused = customerAndTime(c)) return refused;
  if (o.quantity <= 0 || o.quantity > c.claims.closable(o.direction)) return refusal(kNothingToClose, "可平数量不足");
  if (!(o.price > 0)) return refusal(kBadPrice, "委托价格必须大于0");
  return std::nullopt;
}

}  // namespace OrderChecks
