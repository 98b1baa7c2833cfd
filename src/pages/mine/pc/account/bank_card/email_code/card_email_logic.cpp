/*
 * Runs the two requests of a verification: mailing a code and submitting it. The countdown gates
 * the first and submitting_ the second; each gate is shut before its request goes out and updated
 * by the reply. Subclasses supply the actual change in post() and must report its outcome through
 * finished(), which either allows another try or asks the dialog to close.
 */
#include "pages/mine/pc/account/bank_card/email_code/card_email_logic.h"

#include "services/api/bank_card_api.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/event_bus.h"
#include "utils/eventbus/funds_events.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/form/code_countdown.h"

CardEmailLogic::CardEmailLogic(QObject* parent)
    : QDLogic(parent), countdown_(new CodeCountdown(CodeCountdown::kCardLabels, this)) {}

CardEmailLogic::~CardEmailLogic() = default;

void CardEmailLogic::setEmail(const QString& email) {
  state_.email = email;
  state_.showEmail = QDUtils::emailStar(email);
  Q_EMIT emailChanged();
}

void CardEmailLogic::sendEmailCode() {
  // Off while a request or a count runs: one tap mails one code.
  if (!countdown_->enabled()) return;
  countdown_->requestStarted();
  BankCardApi::sendEmailCode(this, ReqSendVefCode{state_.email, QStringLiteral("2")},
                             bound([this](const BaseResponse&) { countdown_->requestSucceeded(); }),
                             bound([this](const BaseResponse& failure) {
                               countdown_->requestFailed();
                               Seams::toast().toast(failure.msg);
                             }));
}

void CardEmailLogic::changeSendCode(const QString& text) { state_.sendCode = text; }

void CardEmailLogic::submitInfo() {
  // The trim serves the blank test alone; post() gets the text as typed.
  if (state_.sendCode.trimmed().isEmpty()) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请输入验证码")));
    return;
  }
  // A second tap while the first change is on its way sends nothing.
  if (submitting_) return;
  submitting_ = true;
  post(state_.sendCode);
}

// `failure` may be null, in which case a failed change ends without a toast.
void CardEmailLogic::finished(bool success, const BaseResponse* failure) {
  submitting_ = false;
  if (!success) {
    if (failure) Seams::toast().toast(failure->msg);
    return;
  }
  // Taken into a local before the close is requested, so the lines after the signal need no member
  // of this object.
  const QString toastKey = successToastKey();
  // Nothing more from this dialog; it closes on the next turn.
  beginClose();
  Q_EMIT closeRequested();
  if (!toastKey.isEmpty()) Seams::toast().toast(Texts::tr(toastKey));
  EventBus::instance().fire(EventBankCardResult(true));
}
