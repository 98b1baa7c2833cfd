#pragma once

#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/step_result.h"

#include <QDateTime>

#include <optional>

// The rules every buy order obeys before it leaves a form, as pure checks:
// each answers nothing (pass) or the first refusal, in a fixed order, and
// changes nothing. The form (through OrderJudge) shows the refusal.
class BuyManager {
 public:
  BuyManager() = delete;

  static QString stockCount(qint64 quantity, qint64 hand);
  static StepResult buyPriceJudge(const CheckInput& input, bool up);
  static StepResult buyNumberJudge(const CheckInput& input, bool up);

  // The order check; `frozen` is the stored user's frozen state.
  static std::optional<Refusal> buyOrderJudge(const CheckInput& input, bool frozen);
  // The time window of an algorithmic buy order, against `now`.
  static std::optional<Refusal> buyAlgoJudge(const CheckInput& input, const QDateTime& now);
};
