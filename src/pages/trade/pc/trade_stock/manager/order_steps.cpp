/*
 * Works out what a form field holds after one step up or down. A step first refuses when the
 * security or the field's number is missing, which leaves the field alone; otherwise it computes
 * the next value and writes it back with the caret placed. A step that runs into a limit still
 * rewrites the field, and adds a notice naming the limit. Nothing is kept between calls: each
 * answer depends on the input alone.
 */
#include "pages/trade/pc/trade_stock/manager/order_steps.h"

#include "pages/trade/pc/trade_stock/manager/form_numbers.h"
#include "pages/trade/pc/trade_stock/manager/order_refusals.h"
#include "utils/common/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using FormNumbers::Quantity;

// Marks the field as changed even when a notice goes along, so the form recomputes its figures
// after a clamp too.
StepResult writeQuantity(qint64 value, std::optional<Refusal> notice = std::nullopt) {
  return {true, std::move(notice), QDUtils::cursorRight(FormNumbers::quantityText(value))};
}

// The quantity of a step, or the refusal when the field has none.
std::optional<Refusal> readQuantity(const CheckInput& input, Quantity* q) {
  // The steps dereference input.rules after this call, which is only valid because a missing one
  // is refused here.
  if (!input.rules) return OrderRefusals::noSecurity();
  *q = FormNumbers::quantity(input.numText);
  // A whole number too large for an order is let through, so callers must ask fits() before they
  // use the value.
  if (q->kind == Quantity::Kind::Empty || q->kind == Quantity::Kind::NotInteger) return OrderRefusals::noQuantity();
  return std::nullopt;
}

// q ± hand without overflow (the quantity fits 32 bits, the hand may not).
qint64 steppedQuantity(qint64 q, qint64 hand, bool up) {
  // On overflow the result sticks at the end of the range, so the limit tests that follow still
  // see it as too high or too low.
  qint64 out = 0;
  if (up ? __builtin_add_overflow(q, hand, &out) : __builtin_sub_overflow(q, hand, &out))
    return up ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  return out;
}

}  // namespace

namespace OrderSteps {

QString stockCount(qint64 quantity, qint64 hand) {
  if (hand <= 0) return QStringLiteral("0");
  // The remainder of a negative number is negative in C++; adding the hand and reducing again
  // keeps rest between 0 and hand - 1.
  const qint64 rest = ((quantity % hand) + hand) % hand;
  if (rest == 0) return QString::number(quantity);
  // For 250 and a hand of 100, rest is 50 and whole is 200. For 50, whole is 0, so one hand is
  // returned instead.
  const qint64 whole = quantity - rest;
  return QString::number(whole > hand ? whole : hand);
}

StepResult price(const CheckInput& input, bool up) {
  if (!input.rules) return StepResult::refused(OrderRefusals::noSecurity());
  if (input.priceText.isEmpty()) return StepResult::refused(OrderRefusals::noPrice());
  const std::optional<double> p = FormNumbers::roundedPrice(input.priceText, input.scaleCount);
  if (!p) return StepResult::refused(OrderRefusals::noPrice());
  const std::optional<double> tick = input.rules->tick(*p);
  if (!tick) return {};  // the ladder cannot be read: the field stays
  if (up) {
    const double next = *p + *tick;
    // A sum beyond the range of double leaves the field as it is, without a notice.
    if (!std::isfinite(next)) return {};
    return {true, std::nullopt, QDUtils::cursorRight(DecimalText::fixed(next, input.scaleCount))};
  }
  const double next = *p - *tick;
  // Zero is not a price: stepping 0.01 down by a tick of 0.01 keeps 0.01 and shows the notice. The
  // field is still rewritten, with the rounded price.
  if (next > 0) return {true, std::nullopt, QDUtils::cursorLeft(DecimalText::fixed(next, input.scaleCount))};
  return {true, OrderRefusals::priceNotPositive(), QDUtils::cursorLeft(DecimalText::fixed(*p, input.scaleCount))};
}

StepResult buyNumber(const CheckInput& input, bool up) {
  Quantity q;
  if (std::optional<Refusal> refusal = readQuantity(input, &q)) return StepResult::refused(std::move(*refusal));
  const MinChangeInfo& rules = *input.rules;
  // A quantity no order can carry steps back to the largest one.
  if (!q.fits()) return writeQuantity(rules.maxvalue, OrderRefusals::maxQuantity(rules.maxvalue));
  const qint64 next = steppedQuantity(q.value, rules.handsnum, up);
  // With a maximum of 1000 and hands of 100, a step up from 950 gives 1050, so 1000 is written
  // with the notice.
  if (up && next > rules.maxvalue) return writeQuantity(rules.maxvalue, OrderRefusals::maxQuantity(rules.maxvalue));
  if (!up && next < rules.minValue) return writeQuantity(rules.minValue, OrderRefusals::minQuantity(rules.minValue));
  return writeQuantity(next);
}

StepResult sellNumber(const CheckInput& input, bool up) {
  Quantity q;
  if (std::optional<Refusal> refusal = readQuantity(input, &q)) return StepResult::refused(std::move(*refusal));
  const MinChangeInfo& rules = *input.rules;
  const qint64 available = input.availableCount;
  if (!q.fits()) {
    // Neither limit may be passed, so the smaller one is written: a maximum of 1000 and a holding
    // of 300 give 300.
    const qint64 most = std::min(rules.maxvalue, available);
    return writeQuantity(most, OrderRefusals::maxSellable(most));
  }
  const qint64 next = steppedQuantity(q.value, rules.handsnum, up);
  if (up) {
    if (next > available) return writeQuantity(available, OrderRefusals::maxSellable(available));
    if (next > rules.maxvalue) return writeQuantity(rules.maxvalue, OrderRefusals::maxQuantity(rules.maxvalue));
    return writeQuantity(next);
  }
  if (next < rules.minValue) {
    // A holding below the minimum becomes the floor itself: with a minimum of 200 and 150
    // available, 150 is written and named.
    const qint64 least = rules.minValue < available ? rules.minValue : available;
    return writeQuantity(least, OrderRefusals::minQuantity(least));
  }
  return writeQuantity(next);
}

}  // namespace OrderSteps
