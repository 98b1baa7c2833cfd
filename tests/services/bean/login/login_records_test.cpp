/*
 * Checks the login and password reset requests and the two login replies. Requests are built by
 * named factories or by braces and compared as exact text, which fixes key order and shows where a
 * digest replaces the typed password. Replies are read into an optional whose data is itself
 * optional, so the tests check both before looking inside. A numeric reply code is turned into
 * text, while other members must have their own type.
 */
#include "services/bean/login/req_account_login.h"
#include "services/bean/login/req_email_login.h"
#include "services/bean/login/req_forget_email_password.h"
#include "services/bean/login/req_forget_trade_password.h"
#include "services/bean/login/resp_account_login.h"
#include "services/bean/login/resp_email_login.h"

#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {}  // namespace

// The digest goes out under both captcha and password, and login_type is 2; the typed "123456"
// must not appear anywhere in the body.
TEST(ReqEmailLogin, PasswordModeSendsTheDigestInFixedKeyOrder) {
  EXPECT_EQ(ReqEmailLogin::byPassword("ann@example.com", "123456").toJson().toJson().toStdString(),
            R"({"email":"ann@example.com","login_type":2,"captcha":"e10adc3949ba59abbe56e057f20f883e",)"
            R"("entry_point":"0","password":"e10adc3949ba59abbe56e057f20f883e"})");
}

// The code stays text, so the leading zeros of "004711" survive; as a number it would become 4711.
// It fills the same two keys as in password mode, but undigested and with login_type 1.
TEST(ReqEmailLogin, CodeModeSendsTheCodeAsTyped) {
  EXPECT_EQ(ReqEmailLogin::byCode("ann@example.com", "004711").toJson().toJson().toStdString(),
            R"({"email":"ann@example.com","login_type":1,"captcha":"004711","entry_point":"0","password":"004711"})");
}

TEST(ReqAccountLogin, SendsTypeAccountAndDigest) {
  EXPECT_EQ(ReqAccountLogin::withPassword("A1", "123456").toJson().toJson().toStdString(),
            R"({"type":3,"account":"A1","pwd":"e10adc3949ba59abbe56e057f20f883e"})");
}

TEST(PasswordResets, CarryNullKeyFirstAndPasswordsAsTyped) {
  // The braces start at code; key is not given and is written as null ahead of the rest.
  ReqForgetEmailPassword email{"c1", "pw 1", "pw 1", "ann@example.com"};
  EXPECT_EQ(email.toJson().toJson().toStdString(),
            R"({"key":null,"code":"c1","passwd":"pw 1","retPasswd":"pw 1","email":"ann@example.com"})");
  // The two passwords differ so that the text shows which member feeds which key, with account
  // between them. It also shows that the record does not compare them. The address is written as
  // mail here, but as email in the request above.
  ReqForgetTradePassword trade{"c2", "p", "A1", "q", "ann@example.com"};
  EXPECT_EQ(trade.toJson().toJson().toStdString(),
            R"({"key":null,"code":"c2","passwd":"p","account":"A1","retPasswd":"q","mail":"ann@example.com"})");
}

TEST(RespEmailLogin, ReadsNumericCodeAsTextAndExactUserId) {
  const auto reply = RespEmailLogin::fromJson(
      jsonObject(R"({"code":0,"msg":"ok","data":{"token":"t","userId":9007199254740993,"futuresUserID":12,)"
                 R"("list":[{"accountNo":"A1","accountType":"3","statusStr":"s","status":"1"}]}})"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, "0");
  ASSERT_TRUE(reply->data);
  // This is 2^53 + 1, which a double cannot hold: reading the id through one would give
  // 9007199254740992, another user's number.
  EXPECT_EQ(reply->data->userId, 9007199254740993);
  ASSERT_EQ(reply->data->list.size(), 1);
  EXPECT_EQ(reply->data->list.first().accountType, "3");
  EXPECT_EQ(reply->data->list.first().status, "1");
}

TEST(RespEmailLogin, AppliesDefaultsAndAnAbsentListGivesNoAccounts) {
  const auto reply = RespEmailLogin::fromJson(jsonObject(R"({"code":"0","data":{"token":"t","userId":1}})"));
  // Both levels are tested because a reply can parse and still carry no data; dereferencing an
  // empty optional is undefined.
  ASSERT_TRUE(reply && reply->data);
  const MobileLoginInfo& d = *reply->data;
  EXPECT_TRUE(d.list.isEmpty());
  EXPECT_EQ(d.annualState, 0);
  EXPECT_EQ(d.annualMark, "");
  EXPECT_EQ(d.algorithmState, 0);
  EXPECT_EQ(d.state, 0);
  // An absent mail stays distinct from an empty one, unlike annualMark, which falls back to an
  // empty text.
  EXPECT_EQ(d.mail, std::nullopt);
}

TEST(RespEmailLogin, MemberOfAnotherTypeFailsTheParse) {
  // Each text has one wrong type at a different depth: in data, in an entry of its list, or in the
  // envelope. The entry status 1 fails because a text such as "1" is expected, and code true fails
  // because only text or a number can become the code.
  for (const char* json : {R"({"code":"0","data":{"userId":"12"}})", R"({"code":"0","data":{"userId":1.5}})",
                           R"({"code":"0","data":{"state":"2"}})", R"({"code":"0","data":{"mail":7}})",
                           R"({"code":"0","data":{"list":[{"status":1}]}})", R"({"code":"0","data":{"list":[3]}})",
                           R"({"code":"0","data":[]})", R"({"code":true})"}) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(RespEmailLogin::fromJson(jsonObject(json)));
  }
}

TEST(RespAccountLogin, ReadsNumericCodeAndTheCopiedFields) {
  const auto reply = RespAccountLogin::fromJson(
      jsonObject(R"({"code":0,"msg":"","data":{"token":"t","type":3,"futuresUserId":8,"accountNo":"A1","followNo":5,)"
                 R"("accountCate":4,"applyId":6,"expireRemind":1,"expireDate":"2027-03-01"}})"));
  ASSERT_TRUE(reply && reply->data);
  EXPECT_EQ(reply->code, "0");
  EXPECT_EQ(reply->data->followNo, 5);
  EXPECT_EQ(reply->data->accountCate, 4);
  EXPECT_EQ(reply->data->applyId, 6);
  EXPECT_EQ(reply->data->expireRemind, 1);
  EXPECT_EQ(reply->data->expireDate, "2027-03-01");
  // Compared as a list, so the order of the keys counts as well as their presence.
  EXPECT_EQ(reply->data->toJson().keys(), (QStringList{"token", "type", "futuresUserId", "accountNo", "followNo",
                                                       "accountCate", "applyId", "expireRemind", "expireDate"}));
}
