#pragma once

#include "pages/trade/pc/trade_stock/manager/check_input.h"
#include "pages/trade/pc/trade_stock/manager/step_result.h"

#include <functional>
#include <optional>

class QObject;

// The forms' side of the order checks: asks whether the stored user is
// frozen (a database read), then reads the form as it stands at that moment,
// runs the check and shows its refusal as a toast. `done` gets whether the
// order may be confirmed; nothing runs once `context` is gone.
namespace OrderJudge {

using ReadForm = std::function<CheckInput()>;
using Check = std::function<std::optional<Refusal>(const CheckInput&, bool frozen)>;

void run(QObject* context, ReadForm readForm, Check check, std::function<void(bool)> done);
void buyOrder(QObject* context, ReadForm readForm, std::function<void(bool)> done);
void sellOrder(QObject* context, ReadForm readForm, std::function<void(bool)> done);

// Shows a refusal (if any) as a toast; answers whether there was none.
bool pass(const std::optional<Refusal>& refusal);
// Shows a step's notice (if any); answers whether the field was rewritten.
bool applyNotice(const StepResult& step);

}  // namespace OrderJudge
