/*
 * Checks the input of an e-mail change, asks for the code and sends the change. Input that fails a
 * check ends in a toast with no request. An accepted change updates the session's user, then tells
 * the rest of the program, then the owner.
 */
#include "pages/setting/modify_email_logic.h"

#include "pages/setting/captcha_request.h"
#include "pages/setting/setting_session.h"
#include "services/api/personal_api.h"
#include "utils/common/qd_utils.h"
#include "utils/eventbus/account_events.h"
#include "utils/eventbus/event_bus.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

namespace {

void notice(const QString& key) { Seams::toast().toast(Texts::tr(key)); }

}  // namespace

QString ModifyEmailLogic::maskMail(const QString& mail) {
  const qsizetype at = mail.indexOf(u'@');
  if (mail.isEmpty() || at < 1) return mail;
  return mail.left(1) + QStringLiteral("****") + mail.mid(at - 1);
}

void ModifyEmailLogic::getCaptcha(const QString& newMail) {
  if (!QDUtils::isEmail(newMail)) {
    notice(QStringLiteral("请输入正确的邮箱格式"));
    return;
  }
  requestEmailCode(countdown_, newMail);
}

void ModifyEmailLogic::confirm(const QString& newMail, const QString& code) {
  if (!QDUtils::isEmail(newMail)) {
    notice(QStringLiteral("请输入正确的邮箱格式"));
    return;
  }
  if (code.isEmpty()) {
    notice(QStringLiteral("请输入验证码"));
    return;
  }
  ReqChangeEmail request;
  request.mail = newMail;
  request.code = code;
  PersonalApi::changeEmail(
      this, request,
      [this, newMail](const QJsonObject&) {
        // The user is updated before the event fires, so listeners read the new address. newMail
        // is the captured copy, whatever the field holds by then.
        if (DBUser* user = SettingSession::user()) {
          user->mail = newMail;
          user->mailNo = maskMail(newMail);
        }
        EventBus::instance().fire(RefreshBasicInfo());
        notice(QStringLiteral("邮箱修改成功"));
        safeCall(onSucceeded_, "e-mail changed");
      },
      [](const BaseResponse& failure) { Seams::toast().toast(failure.msg); });
}
