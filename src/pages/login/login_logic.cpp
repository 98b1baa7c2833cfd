/*
 * Drives the sign-in window by changing a shared LoginState and calling update(). initValue()
 * picks the quick or the e-mail pane; emailLogin() checks the inputs locally and sends them, and
 * its reply must be saved to the database before afterUserSaved() goes on. From there the path
 * leads to the main window, the automatic account login or the account pane. A failed sign-in
 * comes back to the e-mail pane with a new image captcha.
 */
#include "pages/login/login_logic.h"

#include "customers/customer_config_manager.h"
#include "pages/login/email_code_request.h"
#include "pages/update/update_version_check.h"
#include "services/api/common_api.h"
#include "services/api/login_api.h"
#include "utils/common/qd_utils.h"
#include "utils/database/db_manager.h"
#include "utils/eventbus/socket_pushes.h"
#include "utils/seams/toast.h"
#include "utils/seams/window_frame.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"
#include "widgets/check_code/check_code_generator.h"

namespace {

// The title is decoded as UTF-8 because it holds Chinese text, and it is also the key for the
// translation.
BtnInfo button(const char* title, const char* id, const char* image) {
  BtnInfo info;
  info.title = Texts::tr(QString::fromUtf8(title));
  info.id = QString::fromLatin1(id);
  info.image = QString::fromLatin1(image);
  return info;
}

QString pref(const char* key) { return SharedPrefs::getString(QLatin1String(key)); }

}  // namespace

LoginLogic::LoginLogic(LoginState* state) : state_(state) {
  // The state is used at once, so the pointer must not be null, and the state has to outlive the
  // callbacks below.
  LoginState& s = *state_;
  s.openAccountBtn = button("极速开户", "openAccount", "assets/pc/images/login_icon_openanaccount@2x.png");
  s.passwordLoginBtn = button("密码登录", "passwordLogin", "assets/pc/images/login_icon_passwordlogin@2x.png");
  s.captchaLoginBtn = button("验证码登录", "captchaLogin", "assets/pc/images/login_icon_verificationcode@2x.png");
  s.forgetPasswordBtn = button("忘记密码", "forgetPassword", "assets/pc/images/login_icon_forgetthepassword@2x.png");
  s.changeLoginBtn = s.passwordLoginBtn;

  // The e-mail and image captcha inputs belong to both e-mail watches, so a change in them
  // triggers both. The type check lets only the active one decide: in code mode the password is
  // empty, and this watch would otherwise switch the button off at every keystroke.
  passwordLoginChange_ = std::make_unique<FilledFieldsWatch>(
      QList<FieldText*>{&s.emailController, &s.passwordController, &s.imageCaptchaController}, [this](bool filled) {
        if (state_->loginType != LoginState::kLoginByPassword || state_->loginEnable == filled) return;
        state_->loginEnable = filled;
        update();
      });
  captchaLoginChange_ = std::make_unique<FilledFieldsWatch>(
      QList<FieldText*>{&s.emailController, &s.emailCaptchaController, &s.imageCaptchaController}, [this](bool filled) {
        if (state_->loginType != LoginState::kLoginByCode || state_->loginEnable == filled) return;
        state_->loginEnable = filled;
        update();
      });
  // The account form has its own flag, so it needs no check of the login type.
  accountLoginChange_ = std::make_unique<FilledFieldsWatch>(
      QList<FieldText*>{&s.accountController, &s.accountPwdController, &s.accountCaptchaController},
      [this](bool filled) {
        if (state_->accountLoginEnable == filled) return;
        state_->accountLoginEnable = filled;
        update();
      });
}

LoginLogic::~LoginLogic() = default;

void LoginLogic::onInit() {
  getVersionData();
  initValue();
  // The focus listener is emailFocusChanged, which the view calls.
  streamLogout_ = SocketPushes::on(this, SocketPushes::Push::kLoginOutRefresh, [this] { onSessionEnd(); });
}

// The size is set before centring, because the centre depends on it. The minimum equals the size,
// so the window cannot shrink below it.
void LoginLogic::onReady() {
  IWindowFrame& frame = Seams::windowFrame();
  frame.setMinimumSize(QSize(kWindowWidth, kWindowHeight));
  frame.setSize(QSize(kWindowWidth, kWindowHeight));
  frame.center();
}

void LoginLogic::onClose() { streamLogout_.cancel(); }

void LoginLogic::initValue() {
  LoginState& s = *state_;
  s.loginType = int(SharedPrefs::getInt(QLatin1String(PrefKeys::kLoginType), LoginState::kLoginByCode));
  // Any stored number other than the password type falls back to the code type, so later code can
  // rely on one of the two.
  if (s.loginType != LoginState::kLoginByPassword) s.loginType = LoginState::kLoginByCode;
  s.rememberAccount = SharedPrefs::getBool(QLatin1String(PrefKeys::kRememberAccount), false);
  // Must follow the choice of login type, which decides which stored address is filled in.
  refillEmail();
  // The button offers the type that is not active.
  s.changeLoginBtn = s.loginType == LoginState::kLoginByCode ? s.passwordLoginBtn : s.captchaLoginBtn;
  // An earlier e-mail sign-in leads to the quick pane with the masked address. That path makes no
  // image captcha; changeEmail() makes it when the user leaves the pane.
  if (DBManager::getInstance().isEmailLogin()) {
    s.pageIndex = LoginState::kQuickPane;
    s.quickLoginEmail = pref(PrefKeys::kLoginEmailX);
  } else {
    s.imageCaptcha = getImageCaptcha();
    s.pageIndex = LoginState::kEmailPane;
  }
  update();
}

QString LoginLogic::getImageCaptcha() { return CheckCodeGenerator::generate(); }

void LoginLogic::getVersionData() {
  UpdateVersionCheck::atLogin(this, [this](const UpdateOffer& offer) { Q_EMIT updateOffered(offer); });
}

void LoginLogic::emailLogin() {
  LoginState& s = *state_;
  // The flag is kept by the watches, so an incomplete form stops here without a message.
  if (!s.loginEnable) return;
  const QString email = s.emailController.text();
  // Only code mode insists on an e-mail address; in password mode the text is sent as typed.
  if (s.loginType == LoginState::kLoginByCode && !QDUtils::isEmail(email)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  // The image captcha is compared locally, so a wrong one costs no request.
  if (!CheckCodeGenerator::matches(s.imageCaptchaController.text(), s.imageCaptcha)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("图形验证码错误")));
    return;
  }
  const ReqEmailLogin request = s.loginType == LoginState::kLoginByPassword
                                    ? ReqEmailLogin::byPassword(email, s.passwordController.text())
                                    : ReqEmailLogin::byCode(email, s.emailCaptchaController.text());
  LoginApi::userEmailLogin(
      this, request, [this](const RespEmailLogin& reply) { onEmailLoginReply(reply); },
      [this](const BaseResponse& error) { failOnEmailPane(error.msg); });
}

// The new captcha replaces the one already used, so the user has to type the new one before trying
// again.
void LoginLogic::failOnEmailPane(const QString& message) {
  state_->pageIndex = LoginState::kEmailPane;
  state_->imageCaptcha = getImageCaptcha();
  update();
  Seams::toast().toast(message);
}

void LoginLogic::onEmailLoginReply(const RespEmailLogin& reply) {
  // The reply is copied into the callback, since the reference may be gone when the save answers.
  DBManager::getInstance().saveUser(reply, this, [this, reply](const DbResult<qint64>& saved) {
    if (!saved.ok || saved.value <= 0) {
      // Nothing stored: the sign-in did not happen as far as the client knows.
      failOnEmailPane(Texts::tr(QStringLiteral("登录失败")));
      return;
    }
    afterUserSaved(reply);
  });
}

void LoginLogic::afterUserSaved(const RespEmailLogin& reply) {
  LoginState& s = *state_;
  // A reply without data becomes an empty record: the stored strings are then empty and the login
  // does not count as granted.
  const MobileLoginInfo data = reply.data.value_or(MobileLoginInfo());
  SharedPrefs::setInt(QLatin1String(PrefKeys::kLoginType), s.loginType);
  SharedPrefs::setString(QLatin1String(PrefKeys::kLoginEmailX), data.mailNo.value_or(QString()));
  // The typed text and the address from the reply go under separate keys. refillEmail() uses the
  // first for password mode and the second for code mode.
  if (s.rememberAccount) {
    SharedPrefs::setString(QLatin1String(PrefKeys::kLoginAccount), s.emailController.text());
    SharedPrefs::setString(QLatin1String(PrefKeys::kLoginEmail), data.mail.value_or(QString()));
  }
  DBManager::getInstance().setEmailLogin(true);
  // Used secrets do not stay in the form. Clearing them also triggers the watches, which switch
  // the login button off.
  s.passwordController.clear();
  s.emailCaptchaController.clear();
  s.imageCaptchaController.clear();

  // Taken by value now, because the callbacks below run after this method has returned.
  const bool granted = data.grantLoginState == 1;
  // Three ways on: without stock trading the main window opens, with a granted login the account
  // login runs by itself, and otherwise the account pane asks for the trade password.
  DBManager::getInstance().isStockEnable(this, [this, granted](const DbResult<bool>& enabled) {
    if (!enabled.value) {
      openMain();
      return;
    }
    if (granted) {
      accountAuthLogin();
      return;
    }
    DBManager::getInstance().getTradeAccount(DBUserTradeAccount::kSecuritiesType, this,
                                             [this](const DbResult<DBUserTradeAccount>& account) {
                                               // With no stored account the pane opens with an
                                               // empty account number.
                                               showAccountPane(account.value.accountNo.value_or(QString()));
                                             });
  });
}

void LoginLogic::showAccountPane(const QString& accountNo) {
  state_->pageIndex = LoginState::kAccountPane;
  state_->accountImageCaptcha = getImageCaptcha();
  // Setting the text also triggers the account watch, so the button state is current before
  // update().
  state_->accountController.setText(accountNo);
  update();
}

// Also serves the two reset dialogs. It checks the address itself, so a caller may pass an empty
// one and the user gets the format toast.
void LoginLogic::getEmailCaptcha(const QString& email) {
  if (!EmailCodeRequest::acceptsEmail(email)) {
    Seams::toast().toast(Texts::tr(QStringLiteral("请输入正确的邮箱格式")));
    return;
  }
  CommonApi::sendEmailCaptcha(
      this, email, [](bool) { Seams::toast().toast(Texts::tr(QStringLiteral("验证码已发送至您的邮箱"))); },
      [](const BaseResponse& error) { Seams::toast().toast(error.msg); });
}

void LoginLogic::changeLoginType() {
  LoginState& s = *state_;
  // The type flips first, because every later step reads it.
  s.loginType = s.loginType == LoginState::kLoginByCode ? LoginState::kLoginByPassword : LoginState::kLoginByCode;
  s.changeLoginBtn = s.loginType == LoginState::kLoginByCode ? s.passwordLoginBtn : s.captchaLoginBtn;
  // Reports of the inactive watch were dropped until now, so the state is worked out afresh. If
  // refillEmail() then changes the address, the active watch corrects it again.
  s.loginEnable =
      (s.loginType == LoginState::kLoginByCode ? captchaLoginChange_ : passwordLoginChange_)->checkAllEdit();
  refillEmail();
  update();
  // Asked for last, after update() has announced the new mode.
  Q_EMIT emailFocusRequested();
}

void LoginLogic::refillEmail() {
  const bool byCode = state_->loginType == LoginState::kLoginByCode;
  // Overwrites what was typed with the stored address of the active mode.
  state_->emailController.setText(pref(byCode ? PrefKeys::kLoginEmail : PrefKeys::kLoginAccount));
}

void LoginLogic::changeEmail() {
  state_->pageIndex = LoginState::kEmailPane;
  // Coming from the quick pane there may be no captcha yet.
  state_->imageCaptcha = getImageCaptcha();
  update();
}

void LoginLogic::changeImageCaptcha() {
  state_->imageCaptcha = getImageCaptcha();
  update();
}

// The account pane has its own captcha, so renewing it leaves the e-mail pane's alone.
void LoginLogic::changeAccountImageCaptcha() {
  state_->accountImageCaptcha = getImageCaptcha();
  update();
}

void LoginLogic::passwordSee() {
  state_->passwordObscure = !state_->passwordObscure;
  update();
}

void LoginLogic::accountPasswordSee() {
  state_->accountPasswordObscure = !state_->accountPasswordObscure;
  update();
}

void LoginLogic::rememberAccount(bool value) {
  state_->rememberAccount = value;
  // The choice is stored at once, while the addresses themselves are written only by
  // afterUserSaved().
  SharedPrefs::setBool(QLatin1String(PrefKeys::kRememberAccount), value);
  update();
}

void LoginLogic::openAccount() {
  QDUtils::launchInWebViewOrVC(CustomerConfigManager::customerConfig().openAccountUrl());
}

void LoginLogic::emailFocusChanged(bool hasFocus) {
  LoginState& s = *state_;
  s.emailHasFocus = hasFocus;
  const QString text = s.emailController.text();
  // The mark appears only in code mode after the input has lost focus. "abc" is marked, while an
  // empty input and "a@" are not, since only the @ is looked for here.
  const bool error = !hasFocus && s.loginType == LoginState::kLoginByCode && !text.isEmpty() && !text.contains(u'@');
  // Without a change of the mark no update() is sent, so moving the focus alone does not redraw
  // the pane.
  if (error == s.emailFormatError) return;
  s.emailFormatError = error;
  update();
}

void LoginLogic::onSessionEnd() {
  // The window's part (the loading indicator, what is open over the page)
  // is the session end's (SessionEnd::endSession): only this pane's own.
  clearSecrets();
  // The user lands on the e-mail pane, not the quick one, with a new captcha to match the input
  // just cleared.
  state_->pageIndex = LoginState::kEmailPane;
  state_->imageCaptcha = getImageCaptcha();
  update();
}

// The e-mail address and account number stay. Each watch has at least one input in this list, so
// no form counts as filled afterwards.
void LoginLogic::clearSecrets() {
  LoginState& s = *state_;
  for (FieldText* input : {&s.passwordController, &s.emailCaptchaController, &s.imageCaptchaController,
                           &s.accountPwdController, &s.accountCaptchaController}) {
    input->clear();
  }
}
