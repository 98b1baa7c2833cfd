// Customer 42 guessing his trade password in the real window: after five
// wrong ones typed on the sign-in's second pane, the broker refuses the
// right one too, and the window shows its refusal as it shows every server
// refusal; fifteen minutes later the right one opens the main window.
#include "session_switch_fixture.h"

#include "api_account/password_tries.h"
#include "pages/login/login_button.h"
#include "pages/login/login_page.h"
#include "pages/login/qd_account_login_page.h"
#include "pages/login/qd_login_text_field.h"
#include "support/shifted_clock.h"
#include "widgets/overlay/toast_widget.h"

#include <QDir>
#include <QLineEdit>
#include <QPointer>

namespace {

class TradePasswordRefusalFlowTest : public SessionSwitchFixture {
 protected:
  QDAccountLoginPage* accountPane() {
    auto* login = qobject_cast<LoginPage*>(routes().currentPage());
    return login ? dynamic_cast<QDAccountLoginPage*>(login->pane()) : nullptr;
  }
  // The window's toast (the application window installs it).
  static Toast* shownToast() { return dynamic_cast<Toast*>(&Seams::toast()); }

  static void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
  }

  // `password` and the picture code typed into pane 2 and "登录" tapped;
  // answers the toast the broker's refusal brings.
  QString refusalOf(const QString& password) {
    QDAccountLoginPage* pane = accountPane();
    Toast* toastShown = shownToast();
    if (!pane || !toastShown) return QStringLiteral("<no pane or toast>");
    toastShown->dismiss();
    noteSecret(password);
    const QString captcha = s().accountImageCaptcha;
    retype(pane->passwordField()->edit(), password);
    retype(pane->captchaField()->edit(), captcha);
    QTest::mouseClick(pane->loginButton(), Qt::LeftButton);
    // A refusal renews the picture code and shows the reply's message; an
    // accepted password replaces the sign-in with the main window.
    const QPointer<LoginLogic> signInLogic = logic;
    const auto signedIn = [&] { return !signInLogic || routes().current() != QLatin1String("/login"); };
    if (!waitUntil([&] { return signedIn() || (s().accountImageCaptcha != captcha && toastShown->currentLabel()); }))
      return QStringLiteral("<no refusal shown>");
    if (signedIn()) return QStringLiteral("<accepted>");
    return toastShown->currentLabel()->text();
  }
};

TEST_F(TradePasswordRefusalFlowTest, FiveWrongTradePasswordsRefuseTheRightOneForFifteenMinutes) {
  logic = ControllerRegistry::find<LoginLogic>();
  ASSERT_TRUE(logic);
  passwordLogin(demoPassword(), QString::fromLatin1(DemoAccount::kTradeAccount));
  ASSERT_TRUE(waitUntil([&] { return accountPane() != nullptr; })) << toast.texts.join(u'|').toStdString();

  for (int n = 0; n < PasswordTries::kMaxTradeTries; ++n)
    EXPECT_EQ(refusalOf(QStringLiteral("000000")).toStdString(), "交易密码错误") << n;
  EXPECT_EQ(refusalOf(tradePassword()).toStdString(), PasswordTries::tooManyTradeTriesText().toStdString());
  EXPECT_EQ(routes().current().toStdString(), "/login");
  EXPECT_TRUE(tradeServer().logins.isEmpty());
  EXPECT_TRUE(window->grab().save(QDir::temp().filePath(QStringLiteral("trade_password_refused.png"))));

  // The client's clock and the broker's, which follows it, move together.
  const ShiftedClock later(Seams::clock().nowMs() + PasswordTries::kTradeLockMs);
  Toast* toastShown = shownToast();
  ASSERT_TRUE(toastShown);
  toastShown->dismiss();
  QDAccountLoginPage* pane = accountPane();
  ASSERT_TRUE(pane);
  noteSecret(tradePassword());
  retype(pane->passwordField()->edit(), tradePassword());
  retype(pane->captchaField()->edit(), s().accountImageCaptcha);
  QTest::mouseClick(pane->loginButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return routes().current() == QLatin1String("/main"); }, kRoundTripBoundMs))
      << (toastShown->currentLabel() ? toastShown->currentLabel()->text().toStdString() : std::string());
  EXPECT_TRUE(bothSocketsUp());
}

}  // namespace
