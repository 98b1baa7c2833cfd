#pragma once

#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/refusal.h"

#include <optional>

// The steps both order checks share, and the numbers they read.
namespace OrderCommon {

struct Reading {
  qint64 quantity = 0;  // valid when `fits`
  bool fits = false;    // false: beyond what an order can carry
  double price = 0;     // the order price, rounded
};

// Steps 1 to 5 of both checks (frozen, no security, closed, no price, no
// quantity), then the numbers; a price or quantity text that is no number
// is refused as missing.
std::optional<Refusal> readOrder(const CheckInput& input, bool frozen, Reading* out);

// Whether q × p is beyond the rules' largest amount.
bool amountTooHigh(const MinChangeInfo& rules, qint64 quantity, double price);

// A Trigger order without its trigger price.
std::optional<Refusal> triggerPriceMissing(const CheckInput& input);

}  // namespace OrderCommon
