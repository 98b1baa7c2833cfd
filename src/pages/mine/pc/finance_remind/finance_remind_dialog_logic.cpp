/*
 * Sends the request to stop the expiry reminders and reports its progress and result.
 */
#include "pages/mine/pc/finance_remind/finance_remind_dialog_logic.h"

#include "services/api/finance_api.h"
#include "utils/seams/toast.h"

void FinanceRemindDialogLogic::financeExpireRemind(std::function<void(bool ok)> done) {
  // A call during a running request is dropped, and its `done` is never called.
  if (sending_) return;
  sending_ = true;
  Q_EMIT sendingChanged();
  const auto finish = [this, done](bool ok) {
    // Cleared before the signal, so a listener that reads isSending() sees the new value.
    sending_ = false;
    Q_EMIT sendingChanged();
    if (done) done(ok);
  };
  FinanceApi::financeNoRemind(this, OrderedJsonMap{{QStringLiteral("id"), applyId_}},
                              bound([finish](const BaseResponse&) { finish(true); }),
                              bound([finish](const BaseResponse& failure) {
                                Seams::toast().toast(failure.msg);
                                finish(false);
                              }));
}
