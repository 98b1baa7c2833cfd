/*
 * Runs a buy or sell check for a form and turns its outcome into a toast plus a yes or no. The
 * frozen flag arrives through a callback, and the form is read inside that callback, so the check
 * sees the fields as they stand then and not as they were when it was asked for.
 */
#include "pages/trade/pc/trade_stock/manager/order_judge.h"

#include "pages/trade/pc/trade_stock/manager/buy_manager.h"
#include "pages/trade/pc/trade_stock/manager/sell_manager.h"
#include "utils/common/qd_utils.h"
#include "utils/seams/toast.h"

#include <QObject>

namespace OrderJudge {

void run(QObject* context, ReadForm readForm, Check check, std::function<void(bool)> done) {
  // Both callbacks are moved into the lambda, since the answer may come after this call has
  // returned.
  QDUtils::isFrozen(context,
                    [readForm = std::move(readForm), check = std::move(check), done = std::move(done)](bool frozen) {
                      const bool ok = pass(check(readForm(), frozen));
                      if (done) done(ok);
                    });
}

void buyOrder(QObject* context, ReadForm readForm, std::function<void(bool)> done) {
  run(context, std::move(readForm), &BuyManager::buyOrderJudge, std::move(done));
}

void sellOrder(QObject* context, ReadForm readForm, std::function<void(bool)> done) {
  run(context, std::move(readForm), &SellManager::sellOrderJudge, std::move(done));
}

bool pass(const std::optional<Refusal>& refusal) {
  if (!refusal) return true;
  Seams::toast().toast(refusal->text());
  return false;
}

bool applyNotice(const StepResult& step) {
  if (step.notice) Seams::toast().toast(step.notice->text());
  return step.changed;
}

}  // namespace OrderJudge
