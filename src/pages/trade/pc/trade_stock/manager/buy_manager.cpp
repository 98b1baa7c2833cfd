/*
 * Judges a buy order before it is sent, returning the first refusal met or nothing. The price and
 * quantity steps are handed on to OrderSteps; buyOrderJudge reads the form through OrderCommon and
 * then applies the security's limits, and buyAlgoJudge tests the time window separately. No state
 * is kept between calls.
 */
#include "pages/trade/pc/trade_stock/manager/buy_manager.h"

#include "pages/trade/pc/trade_stock/manager/algo_manager.h"
#include "pages/trade/pc/trade_stock/manager/order_common.h"
#include "pages/trade/pc/trade_stock/manager/order_refusals.h"
#include "pages/trade/pc/trade_stock/manager/order_steps.h"

#include <QTime>

QString BuyManager::stockCount(qint64 quantity, qint64 hand) { return OrderSteps::stockCount(quantity, hand); }

StepResult BuyManager::buyPriceJudge(const CheckInput& input, bool up) { return OrderSteps::price(input, up); }

StepResult BuyManager::buyNumberJudge(const CheckInput& input, bool up) { return OrderSteps::buyNumber(input, up); }

std::optional<Refusal> BuyManager::buyOrderJudge(const CheckInput& input, bool frozen) {
  OrderCommon::Reading order;
  if (std::optional<Refusal> refusal = OrderCommon::readOrder(input, frozen, &order)) return refusal;
  // readOrder refuses an input without rules, so the pointer may be followed only after it has
  // passed.
  const MinChangeInfo& rules = *input.rules;
  const qint64 q = order.quantity;
  if (input.priceIndex == 0 && order.price <= 0) return OrderRefusals::zeroPrice();
  // The fits test has to come first: a quantity that was too big to read arrives here as 0.
  if (!order.fits || q > rules.maxvalue) return OrderRefusals::maxQuantity(rules.maxvalue);
  if (OrderCommon::amountTooHigh(rules, q, order.price))
    return OrderRefusals::amountAbove(rules.maxNum, rules.currency);
  if (q < rules.minValue)
    return rules.isStar() ? OrderRefusals::starMinimum(rules.minValue) : OrderRefusals::minQuantity(rules.minValue);
  if (!rules.isStar()) {
    // Refusing a lot size of 0 or less also protects the remainder below from a division by zero.
    // With lots of 100, 250 leaves 50 and is refused.
    if (rules.handsnum <= 0) return OrderRefusals::badConfiguration();
    if (q % rules.handsnum != 0) return OrderRefusals::notWholeHands(rules.handsnum);
  }
  if (q > input.canBuyCount) return OrderRefusals::maxQuantity(input.canBuyCount);
  return std::nullopt;
}

std::optional<Refusal> BuyManager::buyAlgoJudge(const CheckInput& input, const QDateTime& now) {
  if (std::optional<Refusal> refusal = OrderCommon::triggerPriceMissing(input)) return refusal;
  const QDateTime start = AlgoManager::parse(input.startTime);
  // A start text that cannot be read gets the same refusal as a start that is not in the future.
  if (!start.isValid()) return OrderRefusals::startNotAfterNow();
  const QDateTime end = AlgoManager::parse(input.endTime);
  if (!end.isValid()) return OrderRefusals::endBeforeStart();
  const bool aShares = input.marketType == AlgoManager::kAShares;
  const QDateTime open(now.date(), aShares ? QTime(9, 30) : QTime(9, 0));
  // The bound is exclusive: an A-share end of 14:56 is refused and 14:55 is the last minute
  // accepted.
  const QDateTime latestEnd(start.date(), aShares ? QTime(14, 56) : QTime(15, 56));
  if (!AlgoManager::differenceTime(start, open)) return OrderRefusals::startBeforeOpen();
  if (AlgoManager::differenceTime(end, latestEnd)) return OrderRefusals::endTooLate();
  // An end before the start usually gives negative seconds, which pass here and are refused by the
  // order test further down.
  if (aShares && !AlgoManager::canContinueOrder(end, start)) return OrderRefusals::noContinuousTrading();
  // The start must lie at least one whole second ahead, so at 10:05:30 a start of 10:05 is
  // refused.
  if (AlgoManager::getTimeSeconds(start, now) < 1) return OrderRefusals::startNotAfterNow();
  if (AlgoManager::getTimeSeconds(end, start) <= -1) return OrderRefusals::endBeforeStart();
  return std::nullopt;
}
