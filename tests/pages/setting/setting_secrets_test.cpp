// No typed secret, nor its digest, reaches the console of the settings'
// requests.
#include "pages/setting/authorize_trade_logic.h"
#include "pages/setting/modify_email_logic.h"
#include "pages/setting/modify_phone_logic.h"
#include "pages/setting/modify_pwd_logic.h"
#include "setting_fixture.h"
#include "utils/common/qd_utils.h"

namespace {

class SettingSecretsTest : public SettingFixture {};

TEST_F(SettingSecretsTest, ConsoleShowsNoSecretOrDigest) {
  signIn();
  // Created before the first confirm, so that what the requests print falls within its lifetime.
  ConsoleCapture capture;
  const QString oldPwd = QStringLiteral("OldSecret77");
  const QString newPwd = QStringLiteral("NewSecret88");
  const QString tradePwd = QStringLiteral("TradeSecret99");
  const QString code = QStringLiteral("CODE424242");
  QObject owner;
  (new ModifyPwdLogic(ModifyPwdLogic::Kind::Login, {}, &owner))->confirm(oldPwd, newPwd, newPwd);
  (new ModifyPwdLogic(ModifyPwdLogic::Kind::Trade, {}, &owner))->confirm(oldPwd, newPwd, newPwd);
  (new AuthorizeTradeLogic(false, {}, &owner))->confirm(tradePwd);
  (new AuthorizeTradeLogic(true, {}, &owner))->confirm(tradePwd);
  (new ModifyEmailLogic({}, &owner))->confirm(QStringLiteral("a1@example.com"), code);
  (new ModifyPhoneLogic({}, &owner))->confirm(code, QStringLiteral("13800000000"));
  // Each of the six confirms has its path here. Reading the console before all of them were
  // requested could miss a line that is printed later.
  for (const char* path :
       {"FinanceAppAPI/users/modifyPwd", "FinanceAppAPI/users/modifyPwdByAccount", "FinanceAppAPI/user/setGrantLogin",
        "FinanceAppAPI/user/cancelGrantLogin", "FinanceAppAPI/users/modifyMail", "FinanceAppAPI/users/modifyMobile"})
    ASSERT_TRUE(awaitRequests(QString::fromLatin1(path))) << path;
  // The broker got them as the protocol wants.
  EXPECT_EQ(lastTo("FinanceAppAPI/user/setGrantLogin")->params.value("pwd").toString(), QDUtils::stringMD5(tradePwd));
  // Shows that the password really travelled, so its absence from the console cannot come from a
  // request that never carried it.
  EXPECT_EQ(lastTo("FinanceAppAPI/users/modifyPwd")->params.value("oldPwd").toString(), oldPwd);
  const QString printed = consoleText() + u'\n' + capture.lines().join(u'\n');
  // The checks below look for absence and would pass on an empty console; this proves that the
  // requests did print something.
  ASSERT_TRUE(printed.contains("modifyPwd"));
  // The values are distinctive enough not to turn up in other output by chance. The MD5 form is
  // searched for the trade password, which the grant request sends hashed.
  for (const QString& secret : {oldPwd, newPwd, tradePwd, QDUtils::stringMD5(tradePwd), code})
    EXPECT_FALSE(printed.contains(secret)) << secret.toStdString();
}

}  // namespace
