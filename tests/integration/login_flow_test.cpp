/*
 * Drives the sign-in controller from pane to pane against the local broker and checks four sides
 * of each outcome: the pane and toasts shown, the request sent, what the preferences and database
 * keep, and whether the sockets came up. Broker behaviour is set through book() or core() before
 * the request it concerns. Replies arrive through the event loop, so a test acts, waits for a
 * visible effect and only then compares. A further start() in the same test puts a new controller
 * over the same stored data, which is how the quick pane is reached.
 */
#include "login_fixture.h"

#include "utils/eventbus/event_bus.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

using namespace LoginPaths;

class LoginFlowTest : public LoginFixture {};

// The longest path: pane one by password, pane two by trade password, then both sockets. Pane one
// is filled by hand instead of through passwordLogin() so that remembering can be ticked first.
TEST_F(LoginFlowTest, PasswordThenTradePasswordConnectsBothSocketsAndOpensTheMainWindow) {
  start();
  logic->rememberAccount(true);
  usePasswordMode();
  fillEmailPane(QString::fromLatin1(DemoAccount::kTradeAccount), demoPassword());  // an account name, not an address
  logic->emailLogin();
  ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kAccountPane; }))
      << toast.texts.join(u'|').toStdString();

  const auto login = request(kLogin);
  ASSERT_TRUE(login && login->passed());
  const QStringList order{"email", "login_type", "captcha", "entry_point", "password"};
  // ownKeys() keeps the order of sending, so this one comparison fails on a missing key as well as
  // on a moved one.
  EXPECT_EQ(ownKeys(*login, order), order);
  const QString digest = login->params.value("password").toString();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(digest).hasMatch());
  // In password mode the captcha field repeats the password's digest; the picture code typed in
  // the window is not what it carries.
  EXPECT_EQ(login->params.value("captcha").toString(), digest);
  EXPECT_EQ(login->params.value("entry_point").toString(), QStringLiteral("0"));
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginAccount), QString::fromLatin1(DemoAccount::kTradeAccount));
  // Only the account name was typed, yet the address is remembered too, under a key of its own.
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginEmail), demoEmail());
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kLoginType), 2);
  EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
  EXPECT_TRUE(s().passwordController.text().isEmpty());
  EXPECT_TRUE(s().imageCaptchaController.text().isEmpty());
  EXPECT_EQ(s().accountController.text(), QString::fromLatin1(DemoAccount::kTradeAccount));
  EXPECT_FALSE(s().accountImageCaptcha.isEmpty());

  fillAccountPane(tradePassword());
  logic->accountLogin(false);
  ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
  ASSERT_TRUE(bothSocketsUp());
  // first() needs a non-empty list, which bothSocketsUp() has just ensured: it waits for more than
  // 0 trade logins.
  EXPECT_EQ(tradeServer().logins.first().clientId, DemoAccount::kUserId);
  EXPECT_TRUE(tradeServer().logins.first().tokenKnown);
  const auto trade = request(kTradeLogin);
  ASSERT_TRUE(trade);
  EXPECT_EQ(trade->params.value("pwd").toString(), DemoAccount::md5Hex(tradePassword()));
  const DBUserTradeAccount stored = storedAccount();
  EXPECT_EQ(stored.status, 1);
  EXPECT_EQ(stored.statusStr, QStringLiteral("已登录"));
  EXPECT_EQ(stored.followNo, 1);
  EXPECT_TRUE(s().accountPwdController.text().isEmpty());
  // Asks lastOutcome() directly, because request() would wait its whole time limit for a call that
  // must not come.
  EXPECT_FALSE(core().lastOutcome(kGrant)) << "no authorisation without the box";

  // Stricter than the check in TearDown, which matches a secret only when it stands alone:
  // contains() also finds it inside a longer run of letters or digits.
  const QString printed = everythingPrinted();
  for (const QString& secret :
       {demoPassword(), digest, DemoAccount::md5Hex(tradePassword()), SharedPrefs::getString(PrefKeys::kToken)}) {
    EXPECT_FALSE(printed.contains(secret)) << "printed a credential";
  }
}

TEST_F(LoginFlowTest, ACodeFromTheEmailSignsInWithTheCodeInBothFields) {
  // With no account status the sign-in goes from pane one straight to the main window, so no trade
  // password is involved.
  book().setAccountStatus(std::nullopt);
  start();
  logic->getEmailCaptcha(demoEmail());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("验证码已发送至您的邮箱")); }));
  const QString code = mailedCode(demoEmail()).value_or(QString());
  ASSERT_FALSE(code.isEmpty());
  fillEmailPane(demoEmail(), code);
  logic->emailLogin();
  ASSERT_TRUE(reachedMain());
  const auto login = request(kLogin);
  ASSERT_TRUE(login);
  // The code travels as typed, unlike a password, which is sent as its MD5.
  EXPECT_EQ(login->params.value("password").toString(), code);
  EXPECT_EQ(login->params.value("captcha").toString(), code);
  EXPECT_EQ(login->params.value("login_type").toInteger(), 1);
  EXPECT_FALSE(SharedPrefs::contains(PrefKeys::kLoginEmail)) << "remember was not ticked";
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginEmailX), storedUser().mailNo.value_or(QString()));
  EXPECT_FALSE(everythingPrinted().contains(code));
}

TEST_F(LoginFlowTest, WithoutAnOpenedSecuritiesAccountTheMainWindowOpensWithoutSockets) {
  for (const std::optional<QString>& status : {std::optional<QString>(), std::optional<QString>(QStringLiteral("0"))}) {
    SCOPED_TRACE(status.value_or(QStringLiteral("none")).toStdString());
    // reachedMain() searches all recorded calls, so the first round's "replace:/main" would let
    // the second round pass without signing in.
    navigator.calls.clear();
    DBManager::getInstance().setEmailLogin(false);  // pane 1 again, not the quick pane
    book().setAccountStatus(status);
    start();
    passwordLogin(demoPassword());
    ASSERT_TRUE(reachedMain());
    // A socket that must stay closed gives nothing to wait for, so pending events are run before
    // the checks.
    drainEvents();
    EXPECT_TRUE(tradeServer().logins.isEmpty());
    EXPECT_EQ(MQSocketManager::instance().connectStatus(), MQSocketManager::ConnectStatusEnum::close);
  }
}

TEST_F(LoginFlowTest, AnAuthorisedUserSkipsTheTradePassword) {
  // The grant makes the client call kAuthLogin in place of kTradeLogin; the two request checks
  // below tell these apart.
  book().setGrantLogin(true);
  start();
  passwordLogin(demoPassword());
  ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(request(kAuthLogin).has_value());
  EXPECT_FALSE(core().lastOutcome(kTradeLogin));
  ASSERT_TRUE(bothSocketsUp());
  EXPECT_EQ(storedAccount().status, 1);
}

TEST_F(LoginFlowTest, AFailedAutomaticTradeLoginStaysOnPaneOneWithANewPictureCode) {
  book().setGrantLogin(true);
  core().setSwitch(kAuthLogin, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("自动登录失败")));
  start();
  // Read after start(), since the picture code belongs to the new controller's state.
  const QString before = s().imageCaptcha;
  passwordLogin(demoPassword());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("自动登录失败")); }));
  EXPECT_EQ(s().pageIndex, LoginState::kEmailPane);
  EXPECT_NE(s().imageCaptcha, before);
  EXPECT_TRUE(navigator.calls.isEmpty());
  EXPECT_TRUE(tradeServer().logins.isEmpty());
}

TEST_F(LoginFlowTest, TheTickedBoxGrantsTheAutomaticLoginAfterTheTradeLogin) {
  start();
  passwordLogin(demoPassword());
  // No further wait is needed: passwordLogin() returns once pane one is left, a toast came or its
  // time ran out.
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  fillAccountPane(tradePassword());
  logic->accountLogin(true);
  ASSERT_TRUE(reachedMain());
  const auto grant = request(kGrant);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->params.value("pwd").toString(), DemoAccount::md5Hex(tradePassword()));
  // The grant's reply is written to the database after the main window was asked for, so the
  // stored state is polled, not read once.
  ASSERT_TRUE(waitUntil([&] { return storedUser().grantLoginState == 1; }));
  EXPECT_TRUE(book().grantLogin());
}

TEST_F(LoginFlowTest, AFailedGrantStillToastsAfterTheWindowClosed) {
  core().setSwitch(kGrant, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("授权失败")));
  start();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  fillAccountPane(tradePassword());
  logic->accountLogin(true);
  ASSERT_TRUE(reachedMain());
  ControllerRegistry::clear();  // the route change closes the controller
  // The toast has to come without the login controller. After the clear, s() and logic must not be
  // used here, as the pointer still names the closed one.
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("授权失败")); }));
}

TEST_F(LoginFlowTest, AWrongTradePasswordRenewsPaneTwosPictureCode) {
  start();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  const QString before = s().accountImageCaptcha;
  // Six characters is just long enough for noteSecret() to keep it, so even this wrong password
  // must not turn up in the output.
  fillAccountPane(QStringLiteral("000000"));
  logic->accountLogin(false);
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  // Comparing the whole list also proves that the failure toasts once.
  EXPECT_EQ(toast.texts, QStringList{QStringLiteral("交易密码错误")});
  EXPECT_EQ(s().pageIndex, LoginState::kAccountPane);
  EXPECT_NE(s().accountImageCaptcha, before);
}

TEST_F(LoginFlowTest, AFailedSignInToastsTheServersMessageAndRenewsThePictureCode) {
  start();
  // Switching here makes the switch inside passwordLogin() do nothing, so the new picture code
  // below can only be due to the failed sign-in.
  usePasswordMode();
  const QString before = s().imageCaptcha;
  passwordLogin(QStringLiteral("wrong-password"));
  EXPECT_EQ(toast.texts, QStringList{QStringLiteral("账号或密码错误")});
  EXPECT_NE(s().imageCaptcha, before);
  EXPECT_FALSE(SharedPrefs::contains(PrefKeys::kLoginType));
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
}

TEST_F(LoginFlowTest, AnUnstorableReplyIsAFailedSignInAndWritesNoPreference) {
  // A user id missing: the store refuses the whole reply. One of the wrong
  // type: the reply does not even read as a sign-in.
  const QJsonObject noUserId{{QStringLiteral("token"), QStringLiteral("t")}, {QStringLiteral("list"), QJsonArray{}}};
  // A complete reply with one value altered: the user id is the text "42" instead of a number, so
  // its type is the only thing to refuse.
  QJsonObject textUserId = book().userInfo(book().demo(), QStringLiteral("unstored-token-0123456789"));
  textUserId.insert(QStringLiteral("userId"), QStringLiteral("42"));
  // An empty message means that the wording is left open; exactly one toast is still required.
  const QList<std::pair<QJsonObject, QString>> cases{{noUserId, QStringLiteral("登录失败")}, {textUserId, QString()}};
  start();
  // Ticked so that the account and e-mail keys would be written on success; otherwise their
  // absence below would prove nothing.
  logic->rememberAccount(true);
  for (const auto& [reply, message] : cases) {
    // passwordLogin() stops waiting at any toast, so one left from the first case would end the
    // second before its reply.
    toast.texts.clear();
    core().handle("POST", kLogin, [reply](const RestCall&) { return RestCore::ok(reply); });
    const QString before = s().imageCaptcha;
    passwordLogin(demoPassword());
    ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
    EXPECT_EQ(toast.texts.size(), 1);
    if (!message.isEmpty()) {
      EXPECT_EQ(toast.texts.value(0), message);
    }
    EXPECT_NE(s().imageCaptcha, before);
    EXPECT_EQ(s().pageIndex, LoginState::kEmailPane);
    for (const char* key : {PrefKeys::kLoginType, PrefKeys::kLoginEmailX, PrefKeys::kEmailLogin, PrefKeys::kToken,
                            PrefKeys::kLoginAccount, PrefKeys::kLoginEmail, PrefKeys::kUserId}) {
      EXPECT_FALSE(SharedPrefs::contains(QLatin1String(key))) << key;
    }
    EXPECT_TRUE(storedUser().isEmpty());
    EXPECT_TRUE(navigator.calls.isEmpty());
  }
}

// Three controllers share one profile. The first stops at pane two, leaving a stored user but no
// trade login, and the later two begin from that.
TEST_F(LoginFlowTest, QuickLoginFollowsTheStoredAccountStatus) {
  start();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);

  // Status 2: the trade password is asked again.
  start();
  ASSERT_EQ(s().pageIndex, LoginState::kQuickPane);
  EXPECT_EQ(s().quickLoginEmail, storedUser().mailNo.value_or(QString()));
  logic->getUserInfo();
  ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kAccountPane; }));
  EXPECT_TRUE(request(kQuick)->passed());

  // Status 1: straight in, both sockets, no password.
  book().setTradeLoggedIn(true);
  start();
  logic->getUserInfo();
  ASSERT_TRUE(reachedMain());
  // The default of 0 earlier logins holds because neither earlier controller submitted a trade
  // password.
  ASSERT_TRUE(bothSocketsUp());
}

TEST_F(LoginFlowTest, AFailedQuickLoginReturnsToPaneOne) {
  start();
  passwordLogin(demoPassword());
  core().setSwitch(kQuick, RestSwitch::failure(QStringLiteral("1"), QStringLiteral("查询失败")));
  start();
  // Pane one's picture code, noted while the quick pane is showing, since the failure leads back
  // to pane one.
  const QString before = s().imageCaptcha;
  logic->getUserInfo();
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("查询失败")); }));
  EXPECT_EQ(s().pageIndex, LoginState::kEmailPane);
  EXPECT_NE(s().imageCaptcha, before);
}

TEST_F(LoginFlowTest, AnExpiryReplyEndsTheSessionAndReturnsToPaneOne) {
  start();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  // The code "000002" is what marks an expired session; the other failures in these tests use "1"
  // and keep their own toast.
  core().setSwitch(kTradeLogin, RestSwitch::failure(QStringLiteral("000002"), QStringLiteral("登录失效")));
  const QString before = s().imageCaptcha;
  fillAccountPane(tradePassword());
  logic->accountLogin(false);
  ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kEmailPane; }));
  // The sign-in had set this flag, so finding it off shows that the session ended and not merely
  // that the pane changed.
  EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
  EXPECT_NE(s().imageCaptcha, before);
  EXPECT_FALSE(toast.texts.contains(QStringLiteral("登录失效"))) << "the expiry reaches no error callback";
  EXPECT_TRUE(s().accountPwdController.text().isEmpty());
}

}  // namespace
