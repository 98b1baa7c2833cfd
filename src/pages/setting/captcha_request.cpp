/*
 * Runs one e-mail code request and reports its outcome both as a toast and to the countdown.
 */
#include "pages/setting/captcha_request.h"

#include "services/api/common_api.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/form/code_countdown.h"

void requestEmailCode(CodeCountdown* countdown, const QString& address) {
  if (!countdown->enabled()) return;
  // Comes before the send, so the enabled() check above turns away a second click while the reply
  // is pending.
  countdown->requestStarted();
  CommonApi::sendEmailCaptcha(
      countdown, address,
      [countdown](bool) {
        Seams::toast().toast(Texts::tr(QStringLiteral("验证码已发送至您的邮箱")));
        countdown->requestSucceeded();
      },
      [countdown](const BaseResponse& failure) {
        Seams::toast().toast(failure.msg);
        countdown->requestFailed();
      });
}
