/*
 * Runs both password resets against the local broker: the login password from a typed address, and
 * the trade password from the user stored by a sign-in. Each asks for a code, reads it from the
 * broker's mail, submits the form and waits for finished. The sent keys are then checked in order,
 * and the new password is tried on the broker.
 */
#include "login_fixture.h"

#include "pages/login/forget_login_pwd_logic.h"
#include "pages/login/forget_trade_pwd_logic.h"

namespace {

const QString kResetLogin = QStringLiteral("FinanceAppAPI/users/resetLoginPasswd");
const QString kResetTrade = QStringLiteral("FinanceAppAPI/users/resetTradePasswd");

class LoginRecoveryTest : public LoginFixture {};

TEST_F(LoginRecoveryTest, ANewLoginPasswordWorksForTheNextSignIn) {
  start();
  ForgetLoginPwdLogic reset;
  reset.emailController.setText(demoEmail());
  reset.sendCode();
  ASSERT_TRUE(waitUntil([&] { return mailedCode(demoEmail()).has_value(); }));
  int finished = 0;
  QObject::connect(&reset, &ForgetLoginPwdLogic::finished, [&] { ++finished; });

  reset.codeController.setText(QStringLiteral("000000"));
  // Noted by hand because no pane helper types it; TearDown then searches the output for it.
  noteSecret(QStringLiteral("Fresh5678"));
  reset.passwordController.setText(QStringLiteral("Fresh5678"));
  reset.confirmController.setText(QStringLiteral("Fresh5678"));
  reset.forgetPassword();
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains(QStringLiteral("验证码错误")); }));
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(reset.passwordController.text(), QStringLiteral("Fresh5678")) << "a failure keeps the inputs";

  // Only the code is replaced: the second attempt relies on the passwords kept after the refusal.
  reset.codeController.setText(mailedCode(demoEmail()).value_or(QString()));
  reset.forgetPassword();
  ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
  EXPECT_TRUE(toast.texts.contains(QStringLiteral("密码设置成功")));
  const auto sent = request(kResetLogin);
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->params.value("key").isNull());
  EXPECT_EQ(sent->params.value("passwd").toString(), QStringLiteral("Fresh5678")) << "sent as typed";
  const QStringList order{"key", "code", "passwd", "retPasswd", "email"};
  EXPECT_EQ(ownKeys(*sent, order), order);

  // The success toast would end passwordLogin()'s wait at once, before the pane could change.
  toast.texts.clear();
  passwordLogin(QStringLiteral("Fresh5678"));
  EXPECT_EQ(s().pageIndex, LoginState::kAccountPane) << toast.texts.join(u'|').toStdString();
}

TEST_F(LoginRecoveryTest, TheTradeResetSendsTheCodeToTheStoredFullAddress) {
  start();
  passwordLogin(demoPassword());
  ASSERT_EQ(s().pageIndex, LoginState::kAccountPane);
  ForgetTradePwdLogic reset;
  int loads = 0;
  QObject::connect(&reset, &ForgetTradePwdLogic::loaded, [&] { ++loads; });
  reset.load();
  // load() signals twice, and the fields are compared only after the second signal.
  ASSERT_TRUE(waitUntil([&] { return loads == 2; }));
  EXPECT_EQ(reset.mail(), demoEmail());
  // The two forms of the address differ, so a code sent to mailNo() would not reach the mailbox
  // read below.
  EXPECT_NE(reset.mailNo(), demoEmail());
  EXPECT_EQ(reset.accountNo(), QString::fromLatin1(DemoAccount::kTradeAccount));

  reset.sendCode();
  ASSERT_TRUE(waitUntil([&] { return mailedCode(demoEmail()).has_value(); }));
  reset.codeController.setText(*mailedCode(demoEmail()));
  noteSecret(QStringLiteral("654321"));
  reset.passwordController.setText(QStringLiteral("654321"));
  reset.confirmController.setText(QStringLiteral("654321"));
  int finished = 0;
  QObject::connect(&reset, &ForgetTradePwdLogic::finished, [&] { ++finished; });
  reset.forgetAccountPassword();
  ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
  const auto sent = request(kResetTrade);
  ASSERT_TRUE(sent);
  EXPECT_TRUE(sent->params.value("key").isNull());
  // Unlike the login reset, this one names the account and calls the address "mail".
  const QStringList order{"key", "code", "passwd", "account", "retPasswd", "mail"};
  EXPECT_EQ(ownKeys(*sent, order), order);
  // Asks the broker's book directly, so no second sign-in is needed.
  EXPECT_TRUE(book().checkTradePassword(QStringLiteral("654321")));
}

}  // namespace
