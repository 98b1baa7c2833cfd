#pragma once

#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/step_result.h"

// Stepping an order form's price by one tick and its quantity by one hand,
// within the security's limits, and rounding a quantity to hands. Shared by
// the buy and the sell side.
namespace OrderSteps {

// q rounded down to whole hands, but never below one hand unless q is a whole
// number of hands (150 → 100, 50 → 100, 0 → 0); 0 for a hand of 0 or less.
QString stockCount(qint64 quantity, qint64 hand);

// One tick up or down from the price field, written with the price's decimals.
StepResult price(const CheckInput& input, bool up);
StepResult buyNumber(const CheckInput& input, bool up);
StepResult sellNumber(const CheckInput& input, bool up);

}  // namespace OrderSteps
