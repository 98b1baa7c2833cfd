/*
 * Judges a sell order and passes the form's steps on to the shared step code. The order check
 * returns at the first rule that is broken, so the order of the tests decides which message the
 * user sees, and later tests rely on what earlier ones have ruled out. An empty answer means the
 * order may go on.
 */
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"

#include "pages/trade/pc/trade_stock/manager/order_common.h"
#include "pages/trade/pc/trade_stock/manager/order_refusals.h"
#include "pages/trade/pc/trade_stock/manager/order_steps.h"

#include <algorithm>

QString SellManager::stockCount(qint64 quantity, qint64 hand) { return OrderSteps::stockCount(quantity, hand); }

StepResult SellManager::sellPriceJudge(const CheckInput& input, bool up) { return OrderSteps::price(input, up); }

StepResult SellManager::sellNumberJudge(const CheckInput& input, bool up) { return OrderSteps::sellNumber(input, up); }

std::optional<Refusal> SellManager::sellOrderJudge(const CheckInput& input, bool frozen) {
  OrderCommon::Reading order;
  if (std::optional<Refusal> refusal = OrderCommon::readOrder(input, frozen, &order)) return refusal;
  const MinChangeInfo& rules = *input.rules;
  const qint64 q = order.quantity;
  const qint64 available = input.availableCount;
  // A price of zero is refused only at price index 0; at other indexes it passes this test.
  if (input.priceIndex == 0 && order.price <= 0) return OrderRefusals::zeroPrice();
  // Leaving here keeps a quantity of 0 from matching an empty holding in the remaining-holding
  // rule below.
  if (available == 0) return OrderRefusals::maxSellable(0);
  // The quantity means nothing unless fits is true, so that is tested first. A maximum of 1000 and
  // a holding of 300 name 300.
  if (!order.fits || q > rules.maxvalue) return OrderRefusals::maxSellable(std::min(rules.maxvalue, available));
  if (OrderCommon::amountTooHigh(rules, q, order.price))
    return OrderRefusals::amountAbove(rules.maxNum, rules.currency);
  // The whole remaining holding may go even when it is below the minimum.
  if (available < rules.minValue)
    return q == available ? std::nullopt : std::optional(OrderRefusals::mustBe(available));
  if (q > available) return OrderRefusals::maxSellable(available);
  // These securities have a minimum but no hand rule: with a minimum of 200, 201 passes.
  if (rules.isStar())
    return q >= rules.minValue ? std::nullopt : std::optional(OrderRefusals::starMinimum(rules.minValue));
  if (q < rules.minValue) return OrderRefusals::minQuantity(rules.minValue);
  const qint64 hand = rules.handsnum;
  // Also keeps the remainders below from dividing by zero.
  if (hand <= 0) return OrderRefusals::badConfiguration();
  // Both returns below pass whole hands and differ in the refusal: 150 out of 250 with hands of
  // 100 names the minimum unless rqstate is 1, and then the hand.
  const bool wholeHands = q % hand == 0;
  // Without lending rights an odd holding may only be sold in whole hands.
  if (input.rqstate != 1 && available % hand != 0)
    return wholeHands ? std::nullopt : std::optional(OrderRefusals::oddLotsOnlyBelow(rules.minValue));
  return wholeHands ? std::nullopt : std::optional(OrderRefusals::notWholeHands(hand));
}

std::optional<Refusal> SellManager::sellAlgoJudge(const CheckInput& input) {
  return OrderCommon::triggerPriceMissing(input);
}
