/*
 * Signs in against the local broker and checks what the client stores, shows and closes
 * afterwards. The cases cover sessions that expire, sign-ins that fail, numeric reply codes, the
 * same steps typed and clicked in a real window, and the branch a seeded user takes. A case
 * prepares the broker with a fault or a user, acts through `logic` or the widgets, and waits for
 * the result before reading it, because replies and socket changes arrive through the event loop.
 */
#include "login_fixture.h"

#include "api_account/demo_users.h"
#include "api_account/session_expiry.h"

#include "pages/login/login_button.h"
#include "pages/login/login_email_captcha.h"
#include "pages/login/login_page.h"
#include "pages/login/qd_account_login_page.h"
#include "pages/login/qd_email_login_page.h"
#include "pages/login/qd_login_text_field.h"
#include "services/api/login_api.h"
#include "support/double_click.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

using namespace LoginPaths;

QString latin(const char* text) { return QString::fromLatin1(text); }

class LoginSessionTest : public LoginFixture {
 protected:
  // Asks the broker rather than the client, so a socket the client merely forgot about still
  // counts as open. Both lists must be empty in the same poll; the result is false when that does
  // not happen in time.
  bool socketsClosedOnTheBroker() {
    return waitUntil([&] {
      return broker().openConnections(SocketKind::Trade).isEmpty() &&
             broker().openConnections(SocketKind::Quote).isEmpty();
    });
  }
  // A fatal assertion leaves only the function it stands in, so a failure inside signInWithSockets
  // is passed on by hand here, and callers have to test HasFatalFailure again after this returns.
  void signInFully() {
    signInWithSockets();
    if (HasFatalFailure()) return;
    ASSERT_EQ(broker().openConnections(SocketKind::Trade).size(), 1);
    expectInputsCleared();
  }
  // `captchaBefore` is the picture code from before the expiry; read later, it could already be
  // the new one and the comparison would fail. The return to pane 1 is waited for first, because
  // the picture code and the stored flag are then read without waiting.
  void expectSessionEnded(const QString& captchaBefore) {
    ASSERT_TRUE(waitUntil([&] { return s().pageIndex == LoginState::kEmailPane; }));
    EXPECT_NE(s().imageCaptcha, captchaBefore);
    EXPECT_FALSE(SharedPrefs::getBool(PrefKeys::kEmailLogin));
    EXPECT_TRUE(socketsClosedOnTheBroker());
    expectInputsCleared();
  }
};

// Whatever ends the session while signed in brings the window back to pane 1
// with a new picture code and closes both sockets on the broker.
TEST_F(LoginSessionTest, AnExpiryCodeOfAnyFormEndsTheSession) {
  struct Case {
    const char* name;
    std::optional<RestSwitch> fault;  // none: the broker forgets the token
  };
  const Case cases[] = {
      {"000002 as text", RestSwitch::expiry(QStringLiteral("000002"))},
      {"000003 as text", RestSwitch::expiry(QStringLiteral("000003"))},
      {"100 as text", RestSwitch::expiry(QStringLiteral("100"))},
      {"100 as a number", RestSwitch::expiry(100)},
      {"token forgotten", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round signs in from scratch, so the records, flags and switches of the previous round
    // go first. An expiry switch left on the broker could otherwise meet the new sign-in.
    navigator.calls.clear();
    tradeServer().logins.clear();
    DBManager::getInstance().setEmailLogin(false);
    book().setTradeLoggedIn(false);
    core().clearSwitches();
    signInFully();
    if (HasFatalFailure()) return;
    if (c.fault) {
      core().setSwitch(kQuick, *c.fault);
    } else {
      SessionExpiry::expireAll(broker(), DemoAccount::kUserId);
    }
    // The sign-in has already emptied the inputs, so some text is put back to give the
    // cleared-inputs check something to find.
    s().imageCaptchaController.setText(QStringLiteral("left"));
    const QString before = s().imageCaptcha;
    bool reached = false;
    QObject caller;
    LoginApi::getUserInfo(
        &caller, [&](const RespEmailLogin&) { reached = true; }, false, [&](const BaseResponse&) { reached = true; });
    expectSessionEnded(before);
    drainEvents();
    EXPECT_FALSE(reached) << "the expiry reaches no callback";
  }
}

TEST_F(LoginSessionTest, ATradeSocketLoginAnsweredAsExpiredEndsTheSession) {
  start();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  // The REST session stays valid; only the trade server no longer knows the token.
  SessionExpiry::expireTradeTokens(broker(), DemoAccount::kUserId);
  const QString before = s().imageCaptcha;
  fillAccountPane(tradePassword());
  logic->accountLogin(false);
  ASSERT_TRUE(waitUntil([&] { return !tradeServer().logins.isEmpty(); }));
  // A login with a forgotten token is recorded as status 3; one that succeeds, as in the automatic
  // case further down, is recorded as 0.
  EXPECT_EQ(tradeServer().logins.first().status, 3);
  expectSessionEnded(before);
}

// The sign-in paths answer "code" as a JSON number: 0 still signs in, 1 is
// still a failure with its message.
TEST_F(LoginSessionTest, NumericReplyCodesAreReadAsText) {
  book().numericCodes = true;
  start();
  passwordLogin(QStringLiteral("not-the-password"));
  EXPECT_EQ(toast.texts, QStringList{QStringLiteral("账号或密码错误")});
  toast.texts.clear();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane) << toast.texts.join(u'|').toStdString();
  fillAccountPane(tradePassword());
  logic->accountLogin(false);
  ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
  EXPECT_TRUE(bothSocketsUp());
  EXPECT_EQ(storedAccount().status, 1);
}

// Whatever way the sign-in request fails, the window stays on pane 1 with a
// new picture code, one toast, and nothing stored.
TEST_F(LoginSessionTest, AFailedSignInOfAnyKindStaysOnPaneOne) {
  struct Case {
    const char* name;
    RestSwitch fault;
    QString toast;  // empty: any text
  };
  const Case cases[] = {
      {"business failure with a numeric code", RestSwitch::failure(7, QStringLiteral("账户已冻结")),
       QStringLiteral("账户已冻结")},
      {"HTTP 500", RestSwitch::httpStatus(500), QString()},
      {"connection dropped", RestSwitch::drop(), QString()},
  };
  start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    toast.texts.clear();
    core().setSwitch(kLogin, c.fault);
    const QString before = s().imageCaptcha;
    passwordLogin(demoPassword());
    ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
    // The wait ends at the first toast; draining lets a second one arrive, so that the count of 1
    // means something.
    drainEvents();
    EXPECT_EQ(toast.texts.size(), 1);
    if (!c.toast.isEmpty()) {
      EXPECT_EQ(toast.texts.value(0), c.toast);
    }
    EXPECT_EQ(s().pageIndex, LoginState::kEmailPane);
    EXPECT_NE(s().imageCaptcha, before);
    // Tests for the key itself, as a stored false would also break the rule that nothing is
    // stored.
    EXPECT_FALSE(SharedPrefs::contains(QLatin1String(PrefKeys::kEmailLogin)));
    EXPECT_TRUE(navigator.calls.isEmpty());
  }
}

// The window's widgets typed into and clicked, against the broker.
class LoginWindowTest : public LoginSessionTest {
 protected:
  // Builds the page in a shown, active window and then points the inherited `logic` at the page's
  // own, so that steps written against `logic` act on what this window shows.
  void SetUp() override {
    LoginSessionTest::SetUp();
    window = std::make_unique<QWidget>();
    window->resize(LoginLogic::kWindowWidth, LoginLogic::kWindowHeight);
    page = new LoginPage(window.get());
    page->resize(window->size());
    window->show();
    QApplication::setActiveWindow(window.get());
    logic = page->logic();
    drainEvents();
  }
  // The window, and with it the page it owns, goes while the base fixture is still intact; left to
  // the destructor it would outlive the base tear-down.
  void TearDown() override {
    window.reset();
    LoginSessionTest::TearDown();
  }
  // Waits until the page shows a pane of the given type. The cast is repeated after the wait, so a
  // timeout yields null, which callers must check before use.
  template <class Pane>
  Pane* paneOf() {
    waitUntil([&] { return dynamic_cast<Pane*>(page->pane()) != nullptr; });
    return dynamic_cast<Pane*>(page->pane());
  }

  std::unique_ptr<QWidget> window;
  // Owned by `window` as its child widget, so it is not valid once the window is reset.
  LoginPage* page = nullptr;
};

TEST_F(LoginWindowTest, TheGetCodeLinkSendsOnceDuringItsCountdownAndTheCodeSignsIn) {
  auto* pane = paneOf<QDEmailLoginPage>();
  ASSERT_TRUE(pane);
  QTest::keyClicks(pane->emailField()->edit(), demoEmail());
  doubleClick(pane->codeLink());
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("验证码已发送至您的邮箱")); }));
  drainEvents();
  EXPECT_EQ(EmailCodes::of(broker()).sent().size(), 1) << "the tap during the countdown sent nothing";
  EXPECT_EQ(pane->codeLink()->text(), QStringLiteral("60s"));

  const QString code = mailedCode(demoEmail()).value_or(QString());
  QTest::keyClicks(pane->secretField()->edit(), code);
  QTest::keyClicks(pane->captchaField()->edit(), s().imageCaptcha);
  // Checked first, because a disabled button ignores the click and the failure would only show up
  // as a missing pane 2.
  ASSERT_TRUE(pane->loginButton()->isEnabled());
  QTest::mouseClick(pane->loginButton(), Qt::LeftButton);
  auto* account = paneOf<QDAccountLoginPage>();
  ASSERT_TRUE(account) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(account->accountField()->edit()->text(), QString::fromLatin1(DemoAccount::kTradeAccount));
  // The `captcha` parameter carries the mailed code here, not the picture code typed beside it.
  EXPECT_EQ(request(kLogin)->params.value("captcha").toString(), code);
  expectInputsCleared();
}

// The ticked box on pane 2, submitted with Enter in the picture-code input.
TEST_F(LoginWindowTest, EnterOnPaneTwoWithTheBoxTickedGrantsTheAutomaticLogin) {
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  auto* pane = paneOf<QDAccountLoginPage>();
  ASSERT_TRUE(pane);
  pane->authorizeBox()->click();
  noteSecret(tradePassword());
  QTest::keyClicks(pane->passwordField()->edit(), tradePassword());
  QTest::keyClicks(pane->captchaField()->edit(), s().accountImageCaptcha.toUpper());
  QTest::keyClick(pane->captchaField()->edit(), Qt::Key_Return);
  ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
  ASSERT_TRUE(bothSocketsUp());
  // The grant request must carry the MD5 hex of the trade password instead of the password itself;
  // the stored user and the broker's book are then both checked for the result.
  const auto grant = request(kGrant);
  ASSERT_TRUE(grant);
  EXPECT_EQ(grant->params.value("pwd").toString(), DemoAccount::md5Hex(tradePassword()));
  EXPECT_TRUE(waitUntil([&] { return storedUser().grantLoginState == 1; }));
  EXPECT_TRUE(book().grantLogin());
  expectInputsCleared();
}

// Each seeded user of the broker takes its own branch after the sign-in.
struct SeededCase {
  const char* name;
  const char* login;  // e-mail or account name
  qint64 userId;
  // MainWithoutSockets goes straight to the main window, TradePassword stops at pane 2 with the
  // account filled in, and AutomaticTradeLogin reaches the main window with both sockets up and no
  // password asked.
  enum Outcome { MainWithoutSockets, TradePassword, AutomaticTradeLogin } outcome;
  const char* accountNo;  // shown on pane 2 or stored; "" none
};

class SeededUserTest : public LoginFixture, public ::testing::WithParamInterface<SeededCase> {};

TEST_P(SeededUserTest, TakesItsBranchAfterThePasswordSignIn) {
  const SeededCase& c = GetParam();
  start();
  logic->rememberAccount(true);
  passwordLogin(latin(DemoUsers::kPassword), latin(c.login));
  ASSERT_TRUE(toast.texts.isEmpty()) << toast.texts.join(u'|').toStdString();
  EXPECT_EQ(storedUser().userId, c.userId);
  EXPECT_EQ(SharedPrefs::getString(PrefKeys::kLoginAccount), latin(c.login));
  EXPECT_TRUE(SharedPrefs::getString(PrefKeys::kLoginEmail).contains(u'@'));
  switch (c.outcome) {
    case SeededCase::MainWithoutSockets:
      ASSERT_TRUE(reachedMain());
      drainEvents();
      EXPECT_TRUE(tradeServer().logins.isEmpty());
      EXPECT_TRUE(broker().openConnections(SocketKind::Quote).isEmpty());
      EXPECT_EQ(storedAccount().accountNo.value_or(QString()), latin(c.accountNo));
      break;
    case SeededCase::TradePassword:
      EXPECT_EQ(s().pageIndex, LoginState::kAccountPane);
      EXPECT_EQ(s().accountController.text(), latin(c.accountNo));
      EXPECT_TRUE(navigator.calls.isEmpty());
      break;
    case SeededCase::AutomaticTradeLogin:
      ASSERT_TRUE(reachedMain()) << toast.texts.join(u'|').toStdString();
      EXPECT_TRUE(request(kAuthLogin).has_value());
      // No request on the password path at all: the trade login went through kAuthLogin alone.
      EXPECT_FALSE(core().lastOutcome(kTradeLogin));
      ASSERT_TRUE(bothSocketsUp());
      EXPECT_EQ(tradeServer().logins.first().clientId, c.userId);
      EXPECT_EQ(tradeServer().logins.first().status, 0);
      EXPECT_EQ(storedAccount().status, 1);
      EXPECT_EQ(storedAccount().accountNo.value_or(QString()), latin(c.accountNo));
      break;
  }
  expectInputsCleared();
}

// The names become part of the test names, so googletest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    DemoUsers, SeededUserTest,
    ::testing::Values(SeededCase{"NoSecuritiesAccount", DemoUsers::kNoAccountEmail, DemoUsers::kNoAccountId,
                                 SeededCase::MainWithoutSockets, ""},
                      SeededCase{"NotOpenedByAccountName", DemoUsers::kNotOpenedName, DemoUsers::kNotOpenedId,
                                 SeededCase::MainWithoutSockets, DemoUsers::kNotOpenedAccount},
                      SeededCase{"OpenedNeedsTheTradePassword", DemoAccount::kEmail, DemoAccount::kUserId,
                                 SeededCase::TradePassword, DemoAccount::kTradeAccount},
                      SeededCase{"AutomaticTradeLogin", DemoUsers::kAutoLoginName, DemoUsers::kAutoLoginId,
                                 SeededCase::AutomaticTradeLogin, DemoUsers::kAutoLoginAccount}),
    [](const ::testing::TestParamInfo<SeededCase>& info) { return std::string(info.param.name); });

}  // namespace
