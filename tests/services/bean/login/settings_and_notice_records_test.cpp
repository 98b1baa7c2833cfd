/*
 * Checks the settings and notice requests as exact text, and the reading of notice lists and
 * version information. Requests come from braces or from withPassword, which digests the password;
 * the password change requests send theirs as typed. Replies return an optional: absent members
 * get defaults, while a mistyped version number fails the whole reply.
 */
#include "services/bean/login/req_algo_switch.h"
#include "services/bean/login/req_change_email.h"
#include "services/bean/login/req_change_pwd.h"
#include "services/bean/login/req_change_trade_pwd.h"
#include "services/bean/login/req_login_authorization.h"
#include "services/bean/login/req_message.h"
#include "services/bean/login/req_person_change_phone.h"
#include "services/bean/login/req_revoke_login_authorization.h"
#include "services/bean/login/req_update_message.h"
#include "services/bean/login/resp_message.h"
#include "services/bean/login/resp_update_version.h"

#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

// Holds std::string and not const char*, so that EXPECT_EQ compares the contents and not the
// addresses.
struct RequestCase {
  const char* name;
  std::string json;
  std::string expected;
};

}  // namespace

TEST(SettingsRequests, SerialiseAsTheServerExpects) {
  // The id of an update is text even for a single notice: {1, 2, 3} is joined to "1,2,3", and
  // 9007199254740993 keeps all its digits, which it would lose as a double. The constants decide
  // the state, 1 for kMarkRead and 2 for kDelete. The trade password row repeats "m" for "n" and
  // is still written, so matching the two is left to the caller.
  const RequestCase cases[] = {
      {"grant", ReqLoginAuthorization::withPassword("123456").toJson().toJson().toStdString(),
       R"({"pwd":"e10adc3949ba59abbe56e057f20f883e"})"},
      {"revoke", ReqRevokeLoginAuthorization::withPassword("123456").toJson().toJson().toStdString(),
       R"({"pwd":"e10adc3949ba59abbe56e057f20f883e"})"},
      {"login password", ReqChangePwd{"o 1", "n", "n"}.toJson().toJson().toStdString(),
       R"({"oldPwd":"o 1","newPwd":"n","repeatNewPwd":"n"})"},
      {"trade password", ReqChangeTradePwd{"o", "n", "m", "A1"}.toJson().toJson().toStdString(),
       R"({"oldPwd":"o","newPwd":"n","repeatNewPwd":"m","accountNo":"A1"})"},
      {"e-mail", ReqChangeEmail{"a@b.c", "123"}.toJson().toJson().toStdString(), R"({"mail":"a@b.c","code":"123"})"},
      {"phone", ReqPersonChangePhone{"138", "86", "9"}.toJson().toJson().toStdString(),
       R"({"mobile":"138","mobileType":"86","code":"9"})"},
      {"algo on", ReqAlgoSwitch{1}.toJson().toJson().toStdString(), R"({"status":1})"},
      {"algo off", ReqAlgoSwitch{2}.toJson().toJson().toStdString(), R"({"status":2})"},
      {"notices", ReqMessage{0, 20, 2}.toJson().toJson().toStdString(), R"({"start":0,"size":20,"state":2})"},
      {"mark read", ReqUpdateMessage{{1, 2, 3}, ReqUpdateMessage::kMarkRead}.toJson().toJson().toStdString(),
       R"({"id":"1,2,3","state":1})"},
      {"delete one", ReqUpdateMessage{{9007199254740993}, ReqUpdateMessage::kDelete}.toJson().toJson().toStdString(),
       R"({"id":"9007199254740993","state":2})"},
  };
  for (const RequestCase& c : cases) EXPECT_EQ(c.json, c.expected) << c.name;
}

TEST(RespMessage, AbsentOrNullDataIsAnEmptyList) {
  // The second text also lacks msg and count, so neither of them is needed for a reply to parse.
  for (const char* json : {R"({"code":"0","msg":"ok","count":0})", R"({"code":"0","data":null})"}) {
    SCOPED_TRACE(json);
    const auto reply = RespMessage::fromJson(jsonObject(json));
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->data.isEmpty());
  }
}

TEST(RespMessage, ReadsNoticesUnselected) {
  // The second notice has only id and isRead, which is enough for an entry. The numeric code 200
  // must come out as the text "200".
  const auto reply = RespMessage::fromJson(
      jsonObject(R"({"code":200,"msg":"ok","count":2,"data":[{"id":5,"noticeName":"N","noticeContent":"<p>x</p>",)"
                 R"("createtime":"2026-01-01 10:00","isRead":1},{"id":6,"isRead":0}]})"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, "200");
  EXPECT_EQ(reply->count, 2);
  ASSERT_EQ(reply->data.size(), 2);
  EXPECT_EQ(reply->data[0].id, 5);
  EXPECT_EQ(reply->data[0].noticeContent, "<p>x</p>");
  // The flag is not in the JSON, so a freshly read notice must start with it off.
  EXPECT_FALSE(reply->data[0].selected);
  EXPECT_EQ(reply->data[1].isRead, 0);
  // The local tick is never written.
  EXPECT_EQ(reply->data[0].toJson().keys(), (QStringList{"id", "noticeName", "noticeContent", "createtime", "isRead"}));
}

TEST(UpdateVersion, DefaultsAndKeyOrder) {
  // An empty object is valid version information: texts become "" and versionNo 0, and on writing
  // they appear as such, not as null.
  const auto empty = UpdateVersionInfo::fromJson(QJsonObject());
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->toJson().toJson().toStdString(),
            R"({"hasNewVersion":"","forceUpdate":"","versionName":"","versionNo":0,"url":""})");

  // The members are given in another order than they are written, so the output below proves that
  // the record sets the order at both levels.
  const auto reply = RespUpdateVersion::fromJson(jsonObject(
      R"({"msg":"ok","data":{"url":"http://x/y.exe","versionNo":10004,"hasNewVersion":"1","forceUpdate":"0",)"
      R"("versionName":"1.0.4"},"code":"0"})"));
  ASSERT_TRUE(reply && reply->data);
  EXPECT_EQ(reply->toJson().toJson().toStdString(),
            R"({"code":"0","data":{"hasNewVersion":"1","forceUpdate":"0","versionName":"1.0.4","versionNo":10004,)"
            R"("url":"http://x/y.exe"},"msg":"ok"})");
  // The text "10004" is not converted to a number, and the failure inside data empties the whole
  // reply.
  EXPECT_FALSE(RespUpdateVersion::fromJson(jsonObject(R"({"data":{"versionNo":"10004"}})")));
}
