/*
 * Loads the stored user's address and account number, then takes the typed code and passwords to
 * the reset request. Those stored values are not typed by the user, so load() has to run before a
 * code or a reset can be asked for with them.
 */
#include "pages/login/forget_trade_pwd_logic.h"

#include "pages/login/login_logic.h"
#include "pages/login/password_reset_checks.h"
#include "router/controller_registry.h"
#include "services/api/login_api.h"
#include "utils/database/db_manager.h"
#include "utils/seams/toast.h"
#include "utils/translation/texts.h"

ForgetTradePwdLogic::ForgetTradePwdLogic(QObject* parent) : QObject(parent) {}

void ForgetTradePwdLogic::load() {
  DBManager& db = DBManager::getInstance();
  // The two reads answer independently and each emits loaded(), so a listener may see one value
  // while the other is still empty. A missing value becomes an empty string.
  db.getUser(this, [this](const DbResult<DBUser>& user) {
    mailNo_ = user.value.mailNo.value_or(QString());
    mail_ = user.value.mail.value_or(QString());
    Q_EMIT loaded();
  });
  db.getTradeAccount(DBUserTradeAccount::kSecuritiesType, this, [this](const DbResult<DBUserTradeAccount>& account) {
    accountNo_ = account.value.accountNo.value_or(QString());
    Q_EMIT loaded();
  });
}

void ForgetTradePwdLogic::sendCode() {
  // Uses the full address, not the masked one. Before the user has been read it is empty, and
  // LoginLogic refuses it with the format toast.
  if (LoginLogic* login = ControllerRegistry::find<LoginLogic>()) login->getEmailCaptcha(mail_);
}

void ForgetTradePwdLogic::forgetAccountPassword() {
  // Only the three typed inputs are checked here; address and account number come from the
  // database.
  const QString failure =
      PasswordResetChecks::firstFailure(codeController.text(), passwordController.text(), confirmController.text());
  if (!failure.isEmpty()) {
    Seams::toast().toast(failure);
    return;
  }
  ReqForgetTradePassword request;
  request.code = codeController.text();
  request.passwd = passwordController.text();
  request.account = accountNo_;
  request.retPasswd = confirmController.text();
  request.mail = mail_;
  LoginApi::forgetTradePassword(
      this, request,
      [this](const BaseResponse&) {
        Seams::toast().toast(Texts::tr(QStringLiteral("密码设置成功")));
        Q_EMIT finished();
      },
      [](const BaseResponse& error) { Seams::toast().toast(error.msg); });
}
