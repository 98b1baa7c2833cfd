#pragma once

#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/step_result.h"

#include <optional>

// The rules every sell order obeys before it leaves a form (see BuyManager).
// The sellable quantity bounds the order before the minimum and hand rules;
// the whole remaining holding may go even below the minimum; odd lots follow
// the user's lending state.
class SellManager {
 public:
  SellManager() = delete;

  static QString stockCount(qint64 quantity, qint64 hand);
  static StepResult sellPriceJudge(const CheckInput& input, bool up);
  static StepResult sellNumberJudge(const CheckInput& input, bool up);

  static std::optional<Refusal> sellOrderJudge(const CheckInput& input, bool frozen);
  // Sell windows are the server's to refuse; only a Trigger order's missing
  // trigger price is refused here.
  static std::optional<Refusal> sellAlgoJudge(const CheckInput& input);
};
