/*
 * Takes the reset form from its inputs to the request. The address starts as the stored login
 * e-mail, the code is asked for through LoginLogic, and forgetPassword() sends only when the local
 * checks pass. Success ends in finished(), while an error toasts its message and leaves the inputs
 * as typed.
 */
#include "pages/login/forget_login_pwd_logic.h"

#include "pages/login/login_logic.h"
#include "pages/login/password_reset_checks.h"
#include "router/controller_registry.h"
#include "services/api/login_api.h"
#include "utils/seams/toast.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

ForgetLoginPwdLogic::ForgetLoginPwdLogic(QObject* parent) : QObject(parent) {
  emailController.setText(SharedPrefs::getString(QLatin1String(PrefKeys::kLoginEmail)));
}

void ForgetLoginPwdLogic::sendCode() {
  // With no LoginLogic registered the tap sends nothing and shows nothing.
  if (LoginLogic* login = ControllerRegistry::find<LoginLogic>()) login->getEmailCaptcha(emailController.text());
}

void ForgetLoginPwdLogic::forgetPassword() {
  // The address is checked first and the other inputs only if it is present, so one attempt shows
  // one failure at most.
  QString failure = emailController.text().isEmpty() ? Texts::tr(QStringLiteral("请输入电子邮箱")) : QString();
  if (failure.isEmpty()) {
    failure =
        PasswordResetChecks::firstFailure(codeController.text(), passwordController.text(), confirmController.text());
  }
  if (!failure.isEmpty()) {
    Seams::toast().toast(failure);
    return;
  }
  ReqForgetEmailPassword request;
  request.email = emailController.text();
  request.code = codeController.text();
  request.passwd = passwordController.text();
  request.retPasswd = confirmController.text();
  LoginApi::forgetEmailPassword(
      this, request,
      [this](const BaseResponse&) {
        Seams::toast().toast(Texts::tr(QStringLiteral("密码设置成功")));
        Q_EMIT finished();
      },
      [](const BaseResponse& error) { Seams::toast().toast(error.msg); });
}
