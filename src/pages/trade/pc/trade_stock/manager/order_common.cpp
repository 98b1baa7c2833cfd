/*
 * Holds checks shared by the order judges: reading price and quantity from a form, the ceiling on
 * the amount, and the presence of a trigger price. A refusal from readOrder leaves the caller's
 * Reading untouched.
 */
#include "pages/trade/pc/trade_stock/manager/order_common.h"

#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/manager/form_numbers.h"
#include "pages/trade/pc/trade_stock/manager/order_refusals.h"

namespace OrderCommon {

std::optional<Refusal> readOrder(const CheckInput& input, bool frozen, Reading* out) {
  using FormNumbers::Quantity;
  if (frozen) return OrderRefusals::frozen();
  // This has to stay ahead of every use of the rules, which are null until a security is chosen.
  if (!input.rules) return OrderRefusals::noSecurity();
  if (!input.rules->tradable()) return OrderRefusals::notTradable();
  std::optional<double> price;
  if (input.priceIndex == 0) {
    if (input.priceText.isEmpty()) return OrderRefusals::noPrice();
    price = FormNumbers::roundedPrice(input.priceText, input.scaleCount);
  } else {
    price = FormNumbers::roundedPrice(input.marketIndex == 0 ? input.rivalPrice1 : input.rivalPrice2, input.scaleCount);
  }
  if (!price) return OrderRefusals::noPrice();
  const Quantity q = FormNumbers::quantity(input.numText);
  if (q.kind == Quantity::Kind::Empty || q.kind == Quantity::Kind::NotInteger) return OrderRefusals::noQuantity();
  // A too large quantity passes on purpose with fits false and value 0, leaving the caller to name
  // the limit in its refusal.
  if (q.fits() && q.value <= 0) return OrderRefusals::noQuantity();
  out->quantity = q.value;
  out->fits = q.fits();
  out->price = *price;
  return std::nullopt;
}

bool amountTooHigh(const MinChangeInfo& rules, qint64 quantity, double price) {
  // The product is formed in floating point; 1000 shares at 10.5 make 10500, and an amount equal
  // to maxNum is still allowed.
  return double(quantity) * price > double(rules.maxNum);
}

std::optional<Refusal> triggerPriceMissing(const CheckInput& input) {
  if (input.tradeTypeIndex == AlgoManager::kTrigger && input.triggerPriceText.isEmpty())
    return OrderRefusals::noTriggerPrice();
  return std::nullopt;
}

}  // namespace OrderCommon
