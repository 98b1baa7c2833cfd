// The trade-account side of the sign-in: the login with the trade password,
// the automatic login the user authorised, the quick login, and what every
// successful trade login does.
#include "pages/login/login_authorization.h"
#include "pages/login/login_logic.h"

#include "router/route_stack.h"
#include "services/api/login_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/seams/navigator.h"
#include "utils/seams/toast.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/socket/mq_socket_manager.h"
#include "utils/socket/socket_manager.h"
#include "utils/translation/texts.h"
#include "widgets/check_code/check_code_generator.h"

// Both gates run before any request goes out. A false accountLoginEnable ends the call silently,
// which matters because Enter in a field also arrives here and doesn't pass through the button's
// disabled state. The picture code is compared locally, so a mismatch shows a toast, sends nothing
// and keeps the current code on screen.
void LoginLogic::accountLogin(bool isAuthorized) {
  LoginState& s = *state_;
  if (!s.accountLoginEnable) return;
  if (!CheckCodeGenerator::matches(s.accountCaptchaController.text(), s.accountImageCaptcha)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("图形验证码错误")));
    return;
  }
  const QString password = s.accountPwdController.text();
  // The digest is taken now: the inputs are gone once the window closes.
  const QString grantDigest = isAuthorized ? QDUtils::stringMD5(password) : QString();
  LoginApi::userAccountLogin(
      this, ReqAccountLogin::withPassword(s.accountController.text(), password),
      [this, grantDigest](const RespAccountLogin& reply) {
        completeTradeLogin(reply.data.value_or(AccountLoginInfo()), grantDigest);
      },
      [this](const BaseResponse& error) {
        // A refused login gets a new picture code, and update() has the pane redraw it. The typed
        // password stays in its field, so the user can correct it and retype just the code.
        state_->accountImageCaptcha = getImageCaptcha();
        update();
        Seams::toast().toast(error.msg);
      });
}

// Takes no typed input. The empty digest keeps completeTradeLogin from granting the authorisation
// again, and a refusal ends on the e-mail pane rather than the account pane.
void LoginLogic::accountAuthLogin() {
  LoginApi::userAccountAuthLogin(
      this,
      [this](const RespAccountLogin& reply) { completeTradeLogin(reply.data.value_or(AccountLoginInfo()), QString()); },
      [this](const BaseResponse& error) { failOnEmailPane(error.msg); });
}

// Shared end of the typed and the automatic login. The steps are chained through callbacks: the
// account is read, changed, saved, and openMain() runs once the save has answered. Data and digest
// are captured by value because the caller's reply may be gone by then.
void LoginLogic::completeTradeLogin(const AccountLoginInfo& data, const QString& grantDigest) {
  connectSockets();
  state_->accountPwdController.clear();
  state_->accountCaptchaController.clear();
  DBManager::getInstance().getTradeAccount(
      DBUserTradeAccount::kSecuritiesType, this, [this, data, grantDigest](const DbResult<DBUserTradeAccount>& read) {
        // Starting from the stored row keeps the fields not assigned below, such as accountNo.
        // Building a new row here would lose them on saving.
        DBUserTradeAccount account = read.value;
        account.status = DBUserTradeAccount::kStatusLoggedIn;
        account.statusStr = QStringLiteral("已登录");
        account.accountCate = data.accountCate;
        account.followNo = data.followNo;
        account.applyId = data.applyId;
        account.expireDate = data.expireDate;
        account.expireRemind = data.expireRemind;
        DBManager::getInstance().saveTradeAccount(account, this, [this, grantDigest](const DbResult<qint64>&) {
          // An empty digest means the box was unticked or the login was automatic, and then no
          // grant is made.
          if (!grantDigest.isEmpty()) LoginAuthorization::grant(grantDigest);
          openMain();
        });
      });
}

void LoginLogic::connectSockets() {
  SocketManager::instance().connect();
  MQSocketManager::instance().connect();
}

// Does nothing when "/main" is already the current route, so a repeated call doesn't replace the
// window again. Without a route stack the test fails and the navigation goes ahead.
void LoginLogic::openMain() {
  const QString main = QStringLiteral("/main");
  if (RouteStack* routes = RouteStack::instance(); routes && routes->current() == main) return;
  Seams::navigator().replaceWith(main);
}

// Resumes a session in four steps: fetch the user, save it, read the securities account, then
// choose by its status. With kIsRunning set it asks the server nothing and calls changeEmail()
// instead.
void LoginLogic::getUserInfo() {
  if (SharedPrefs::getBool(QLatin1String(PrefKeys::kIsRunning), false)) {
    changeEmail();
    return;
  }
  LoginApi::getUserInfo(
      this,
      [this](const RespEmailLogin& reply) {
        DBManager::getInstance().saveUser(reply, this, [this](const DbResult<qint64>& saved) {
          // A saved value of 0 or less counts as a failure even when ok is set, and the trade
          // account is then not read.
          if (!saved.ok || saved.value <= 0) {
            failOnEmailPane(Texts::tr(QStringLiteral("登录失败")));
            return;
          }
          DBManager::getInstance().getTradeAccount(DBUserTradeAccount::kSecuritiesType, this,
                                                   [this](const DbResult<DBUserTradeAccount>& read) {
                                                     const auto status = read.value.status;
                                                     if (status == DBUserTradeAccount::kStatusAwaitingPassword) {
                                                       showAccountPane(read.value.accountNo.value_or(QString()));
                                                     } else {
                                                       // Awaiting the password leads to the account pane,
                                                       // logged in connects the sockets and opens the main
                                                       // window, and any other status opens the main window
                                                       // without connecting them.
                                                       if (status == DBUserTradeAccount::kStatusLoggedIn)
                                                         connectSockets();
                                                       openMain();
                                                     }
                                                   });
        });
      },
      true, [this](const BaseResponse& error) { failOnEmailPane(error.msg); });
}
