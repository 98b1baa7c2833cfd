/*
 * Checks the three passwords, then sends the change that fits the dialog's kind. Both kinds share
 * the reply handlers and differ in request type, call and success text. A failed reply shows the
 * server's message and leaves onSucceeded_ uncalled, so the user can try again.
 */
#include "pages/setting/modify_pwd_logic.h"

#include "pages/setting/setting_session.h"
#include "services/api/personal_api.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"
#include "widgets/overlay/safe_call.h"

#include <QJsonObject>

void ModifyPwdLogic::confirm(const QString& oldPwd, const QString& newPwd, const QString& repeatNewPwd) {
  const char* notice = nullptr;
  // The order follows the fields from top to bottom, and the comparison comes last, when neither
  // new password can be empty. Only the first problem is shown.
  if (oldPwd.isEmpty())
    notice = "请输入旧密码";
  else if (newPwd.isEmpty())
    notice = "请输入新密码";
  else if (repeatNewPwd.isEmpty())
    notice = "请再次输入新密码";
  else if (newPwd != repeatNewPwd)
    notice = "两次输入的密码不一致";
  if (notice) {
    Seams::toast().toast(Texts::tr(QString::fromUtf8(notice)));
    return;
  }
  auto succeeded = [this](const QJsonObject&) {
    Seams::toast().toast(
        Texts::tr(kind_ == Kind::Login ? QStringLiteral("登录密码修改成功") : QStringLiteral("交易密码修改成功")));
    safeCall(onSucceeded_, "password change");
  };
  auto failed = [](const BaseResponse& failure) { Seams::toast().toast(failure.msg); };
  if (kind_ == Kind::Login) {
    ReqChangePwd request;
    request.oldPwd = oldPwd;
    request.newPwd = newPwd;
    request.repeatNewPwd = repeatNewPwd;
    PersonalApi::changeLoginPwd(this, request, succeeded, failed);
  } else {
    ReqChangeTradePwd request;
    request.oldPwd = oldPwd;
    request.newPwd = newPwd;
    request.repeatNewPwd = repeatNewPwd;
    // Read when the request is built, so it is the session's account at the time of the click.
    request.accountNo = SettingSession::stockAccountNo();
    PersonalApi::changeTradePwd(this, request, succeeded, failed);
  }
}
