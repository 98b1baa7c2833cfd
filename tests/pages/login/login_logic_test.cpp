/*
 * Drives the sign-in logic through its state and checks the outcome there, in the stored
 * preferences and in the recording fakes. Each test gets a new LoginTestEnv, stores the
 * preferences it needs and then calls start(), which registers a LoginLogic and keeps the pointer
 * that s() and fillEmailPane() go through. So start() comes before any use of the state, and
 * preferences that shape the first pane come before start(). Refusals are read from the toast
 * texts; a request shows as a call on the loading overlay.
 */
#include "login_test_env.h"

#include "pages/login/login_logic.h"
#include "support/socket_push.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

class LoginLogicTest : public ::testing::Test {
 protected:
  LoginLogic* start() {
    logic = ControllerRegistry::put(new LoginLogic());
    return logic;
  }
  LoginState& s() { return *logic->state(); }

  // Fills pane 1 for the current mode with a matching picture code.
  void fillEmailPane(const QString& email, const QString& secret) {
    // The mode is read at the moment of the call, so a caller switches it first: in code mode the
    // secret goes into emailCaptchaController, otherwise into passwordController.
    s().emailController.setText(email);
    (s().loginType == LoginState::kLoginByCode ? s().emailCaptchaController : s().passwordController).setText(secret);
    // Copies the code the state holds right now; a test that wants a mismatch overwrites this
    // field afterwards.
    s().imageCaptchaController.setText(s().imageCaptcha);
  }

  LoginTestEnv env;
  // Null until start(), and s() does not check it. The fixture never deletes it; LoginTestEnv
  // clears the registry in its destructor.
  LoginLogic* logic = nullptr;
};

TEST_F(LoginLogicTest, AFirstStartShowsTheCodeModeWithAFreshPictureCode) {
  start();
  EXPECT_EQ(s().loginType, LoginState::kLoginByCode);
  EXPECT_EQ(s().pageIndex, LoginState::kEmailPane);
  EXPECT_FALSE(s().loginEnable);
  EXPECT_FALSE(s().rememberAccount);
  EXPECT_TRUE(s().emailController.text().isEmpty());
  EXPECT_TRUE(s().passwordObscure);
  EXPECT_EQ(s().changeLoginBtn.id, QStringLiteral("passwordLogin"));
  // Four characters out of a to z and 0 to 8: "ab08" matches, "AB08" and "ab9c" do not.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z0-8]{4}$")).match(s().imageCaptcha).hasMatch())
      << s().imageCaptcha.toStdString();
}

TEST_F(LoginLogicTest, StoredPreferencesChooseTheModeTheFieldAndTheQuickPane) {
  SharedPrefs::setInt(QLatin1String(PrefKeys::kLoginType), 2);
  SharedPrefs::setBool(QLatin1String(PrefKeys::kRememberAccount), true);
  LoginTestEnv::setPref(PrefKeys::kLoginEmail, QStringLiteral("a@b.com"));
  // Address and account are stored with different values, so the field's text tells which one the
  // password mode picked.
  LoginTestEnv::setPref(PrefKeys::kLoginAccount, QStringLiteral("80001234"));
  LoginTestEnv::setPref(PrefKeys::kLoginEmailX, QStringLiteral("a****@b.com"));
  DBManager::getInstance().setEmailLogin(true);
  start();
  EXPECT_EQ(s().loginType, LoginState::kLoginByPassword);
  EXPECT_TRUE(s().rememberAccount);
  EXPECT_EQ(s().emailController.text(), QStringLiteral("80001234"));
  EXPECT_EQ(s().changeLoginBtn.id, QStringLiteral("captchaLogin"));
  EXPECT_EQ(s().pageIndex, LoginState::kQuickPane);
  EXPECT_EQ(s().quickLoginEmail, QStringLiteral("a****@b.com"));
}

TEST_F(LoginLogicTest, TheLoginButtonFollowsOnlyTheCurrentModesInputs) {
  start();
  s().emailController.setText(QStringLiteral("a@b.com"));
  s().imageCaptchaController.setText(QStringLiteral("abcd"));
  s().passwordController.setText(QStringLiteral("secret"));
  EXPECT_FALSE(s().loginEnable) << "the password belongs to the other mode";
  s().emailCaptchaController.setText(QStringLiteral("   "));
  EXPECT_FALSE(s().loginEnable) << "blank text does not count";
  s().emailCaptchaController.setText(QStringLiteral("123456"));
  EXPECT_TRUE(s().loginEnable);

  logic->changeLoginType();
  EXPECT_EQ(s().loginType, LoginState::kLoginByPassword);
  EXPECT_EQ(s().changeLoginBtn.id, QStringLiteral("captchaLogin"));
  EXPECT_FALSE(s().loginEnable) << "the refilled (empty) account field";
  // The password set before the switch still counts, so filling the account alone turns the button
  // on.
  s().emailController.setText(QStringLiteral("demo"));
  EXPECT_TRUE(s().loginEnable);
  logic->changeLoginType();
  EXPECT_FALSE(SharedPrefs::contains(QLatin1String(PrefKeys::kLoginType))) << "switching stores no mode";

  s().accountController.setText(QStringLiteral("80001234"));
  s().accountPwdController.setText(QStringLiteral("123456"));
  EXPECT_FALSE(s().accountLoginEnable);
  // One character is enough here: whether the code matches the picture plays no part in enabling
  // the button.
  s().accountCaptchaController.setText(QStringLiteral("x"));
  EXPECT_TRUE(s().accountLoginEnable);
}

TEST_F(LoginLogicTest, TheEmailUnderlineTurnsRedOnlyWhenAMalformedAddressLosesTheFocusInCodeMode) {
  start();
  struct Case {
    int mode;
    QString text;
    bool focused;
    bool error;
  };
  const QList<Case> cases{
      {1, QStringLiteral("abc"), false, true},  {1, QStringLiteral("abc"), true, false},
      {1, QStringLiteral("a@b"), false, false}, {1, QString(), false, false},
      {2, QStringLiteral("abc"), false, false},
  };
  for (const Case& c : cases) {
    // Written straight into the state, because changeLoginType() would also refill the account
    // field.
    s().loginType = c.mode;
    s().emailController.setText(c.text);
    // The cases share one logic: the second gains the focus while the first one's error is still
    // set, so it also shows the error being taken back.
    logic->emailFocusChanged(c.focused);
    EXPECT_EQ(s().emailFormatError, c.error) << c.mode << " " << c.text.toStdString() << " " << c.focused;
  }
}

TEST_F(LoginLogicTest, ValidationFailuresToastAndSendNothing) {
  start();
  struct Case {
    int mode;
    QString email;
    bool captchaMatches;
    QString toast;
  };
  // The last case has a name without "@" and still gets as far as the picture code, since password
  // mode accepts account names.
  const QList<Case> cases{
      {1, QStringLiteral("not-an-address"), false, QStringLiteral("请输入正确的邮箱格式")},  // before the picture code
      {1, QStringLiteral("me!x@b.com"), true, QStringLiteral("请输入正确的邮箱格式")},
      {1, QStringLiteral("a@b.com"), false, QStringLiteral("图形验证码错误")},
      {2, QStringLiteral("any-account-name"), false, QStringLiteral("图形验证码错误")},
  };
  for (const Case& c : cases) {
    env.toast.texts.clear();
    // Must come before the filling: the switch refills the account field, and fillEmailPane()
    // picks the secret's field by the mode.
    if (s().loginType != c.mode) logic->changeLoginType();
    fillEmailPane(c.email, QStringLiteral("123456"));
    if (!c.captchaMatches) s().imageCaptchaController.setText(QStringLiteral("zzzz"));
    // emailLogin() does nothing on an incomplete pane, so this makes sure the toast below comes
    // from the validation.
    ASSERT_TRUE(s().loginEnable);
    logic->emailLogin();
    drainEvents();
    EXPECT_EQ(env.toast.texts, QStringList{c.toast}) << c.email.toStdString();
  }
  EXPECT_TRUE(env.loading.calls.isEmpty()) << "no request was made";
}

TEST_F(LoginLogicTest, APictureCodeTypedInUpperCaseMatches) {
  start();
  fillEmailPane(QStringLiteral("a@b.com"), QStringLiteral("123456"));
  s().imageCaptchaController.setText(s().imageCaptcha.toUpper());
  logic->emailLogin();
  EXPECT_FALSE(env.toast.texts.contains(QStringLiteral("图形验证码错误")));
  // value(0) gives an empty string when nothing was recorded, so a missing call fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(env.loading.calls.value(0), QStringLiteral("show")) << "the sign-in request went out";
  // The request fails (no server); let it end inside this test, or its late
  // dismissal and toast land in the next test's fakes.
  EXPECT_TRUE(waitUntil([&] { return !env.loading.showing; }));
}

TEST_F(LoginLogicTest, AnIncompletePaneDoesNothing) {
  start();
  s().emailController.setText(QStringLiteral("a@b.com"));
  logic->emailLogin();
  logic->accountLogin(true);
  drainEvents();
  EXPECT_TRUE(env.toast.texts.isEmpty());
  EXPECT_TRUE(env.loading.calls.isEmpty());
}

// What the window shows over the page is the one session end's to close
// (SessionEnd): the sign-in pane resets only itself.
TEST_F(LoginLogicTest, TheSessionEndReturnsToPaneOneAndClearsTheSecrets) {
  start();
  s().pageIndex = LoginState::kAccountPane;
  const QString oldCode = s().imageCaptcha;
  s().passwordController.setText(QStringLiteral("pw"));
  s().accountPwdController.setText(QStringLiteral("123456"));
  s().accountCaptchaController.setText(QStringLiteral("abcd"));
  // Stands for something open over the page; the count must still be 1 at the end.
  env.navigator.openOverlays = 1;
  SocketPushes::announce(SocketPushes::Push::kLoginOutRefresh);
  // The reset is waited for, as it may come through the event loop. ASSERT stops here on a
  // timeout, since the checks below would read a state not yet reset.
  ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kEmailPane; }));
  EXPECT_NE(s().imageCaptcha, oldCode);
  EXPECT_TRUE(s().passwordController.text().isEmpty());
  EXPECT_TRUE(s().accountPwdController.text().isEmpty());
  EXPECT_TRUE(s().accountCaptchaController.text().isEmpty());
  EXPECT_TRUE(env.navigator.calls.isEmpty());
  EXPECT_EQ(env.navigator.openOverlays, 1);
  EXPECT_TRUE(env.loading.calls.isEmpty());
}

TEST_F(LoginLogicTest, OtherOperations) {
  start();
  logic->onReady();
  EXPECT_EQ(env.frame.calls, (QStringList{"minimumSize:620x421", "size:620x421", "center"}));

  logic->rememberAccount(true);
  EXPECT_TRUE(SharedPrefs::getBool(QLatin1String(PrefKeys::kRememberAccount)));
  logic->passwordSee();
  EXPECT_FALSE(s().passwordObscure);
  logic->accountPasswordSee();
  EXPECT_FALSE(s().accountPasswordObscure);

  logic->openAccount();
  EXPECT_EQ(env.browser.opened, QStringList{CustomerConfigManager::customerConfig().openAccountUrl()});

  // With this flag set, getUserInfo() falls back from the quick pane to pane one with a new
  // picture code.
  SharedPrefs::setBool(QLatin1String(PrefKeys::kIsRunning), true);
  s().pageIndex = LoginState::kQuickPane;
  const QString oldCode = s().imageCaptcha;
  logic->getUserInfo();
  EXPECT_EQ(s().pageIndex, LoginState::kEmailPane);
  EXPECT_NE(s().imageCaptcha, oldCode);
  EXPECT_TRUE(env.loading.calls.isEmpty()) << "no request while another client may be running";

  // "x@y" is refused here, although the underline check above lets "a@b" pass: the two checks
  // differ in strictness.
  logic->getEmailCaptcha(QStringLiteral("x@y"));
  EXPECT_EQ(env.toast.texts, QStringList{QStringLiteral("请输入正确的邮箱格式")});
}

}  // namespace
