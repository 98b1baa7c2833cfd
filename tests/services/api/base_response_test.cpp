/*
 * Pins down how a reply envelope is read from JSON and which codes count as success. The tests
 * work on literal JSON without a server: BaseResponse::fromJson turns code and message into text,
 * and CommonApi::isBusinessOK judges that envelope, a raw JSON value or a typed record. For codes
 * such as 0.0, ReplyCodeLiteral::keepFraction has to run between parsing and fromJson.
 */
#include "services/bean/common/base_response.h"
#include "services/api/common_api.h"
#include "utils/http/reply_code_literal.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that is not a JSON object becomes an empty object, so a mistyped case would behave like {}
// and read as code "null".
QJsonObject parse(const char* json) { return QJsonDocument::fromJson(QByteArray(json)).object(); }

TEST(BaseResponseTest, ReadsCodeAsTextAndMessageWithItsFallback) {
  struct Case {
    const char* json;
    const char* code;
    const char* msg;
  };
  // A missing code and a null code both become the text "null". A msg that is present wins over
  // message, a null msg falls through to it, and a msg that is not text is written out as text, so
  // 5 gives "5".
  const Case cases[] = {
      {R"({"code":0})", "0", ""},
      {R"({"code":200,"msg":"ok"})", "200", "ok"},
      {R"({"code":"000002"})", "000002", ""},
      {R"({"msg":"x"})", "null", "x"},
      {R"({"code":1,"message":"m"})", "1", "m"},
      {R"({"code":1,"msg":"a","message":"b"})", "1", "a"},
      {R"({"code":1,"msg":null,"message":"b"})", "1", "b"},
      {R"({"code":1,"msg":5})", "1", "5"},
      {R"({"code":1,"msg":{"k":[1]}})", "1", R"({"k":[1]})"},
      {R"({"code":null})", "null", ""},
      {R"({"code":true})", "true", ""},
  };
  for (const Case& c : cases) {
    const BaseResponse r = BaseResponse::fromJson(parse(c.json));
    EXPECT_EQ(r.code, QString::fromUtf8(c.code)) << c.json;
    EXPECT_EQ(r.msg, QString::fromUtf8(c.msg)) << c.json;
  }
}

TEST(BaseResponseTest, AFractionalCodeStaysFractional) {
  EXPECT_EQ(BaseResponse::fromJson(QJsonObject{{"code", 1.5}}).code, QStringLiteral("1.5"));
  QJsonObject reply = QJsonDocument::fromJson(R"({"code":0.0})").object();
  // 1.5 survives parsing but 0.0 does not, so this step takes the original text too and changes
  // reply in place.
  ReplyCodeLiteral::keepFraction(R"({"code":0.0})", reply);
  EXPECT_EQ(BaseResponse::fromJson(reply).code, QStringLiteral("0.0"));
}

TEST(BaseResponseTest, KeepsDataUnchangedAndWritesCodeMsgDataInOrder) {
  const BaseResponse r = BaseResponse::fromJson(parse(R"({"data":{"b":[1,2.5,"x"],"a":null},"msg":"m","code":"0"})"));
  EXPECT_EQ(r.data.toObject(), parse(R"({"b":[1,2.5,"x"],"a":null})"));
  // Keys inside data come out sorted, a before b, as QJsonObject keeps them. The envelope keeps
  // code, msg, data, which is not alphabetical and so needs an ordered value.
  EXPECT_EQ(r.toJson().toJson(), QByteArray(R"({"code":"0","msg":"m","data":{"a":null,"b":[1,2.5,"x"]}})"));
  EXPECT_EQ(BaseResponse::failure().toJson().toJson(), QByteArray(R"({"code":"999999","msg":"未知错误","data":null})"));
  EXPECT_EQ(BaseResponse::failure(QStringLiteral("down")).msg, QStringLiteral("down"));
}

TEST(BaseResponseTest, DecodesJsonTextOnlyWhenItIsAnObject) {
  ASSERT_TRUE(baseResponseFromJson(R"({"code":"0"})"));
  EXPECT_FALSE(baseResponseFromJson("[1]"));
  EXPECT_FALSE(baseResponseFromJson("not json"));
}

TEST(IsBusinessOKTest, OnlyTextAndIntegerZeroAndTwoHundredSucceed) {
  struct Case {
    const char* json;
    bool ok;
  };
  // Codes are compared strictly, without trimming or converting text to a number: "00" and " 0"
  // fail although both would convert to zero.
  const Case cases[] = {
      {R"({"code":"0"})", true},     {R"({"code":0})", true},         {R"({"code":"200"})", true},
      {R"({"code":200})", true},     {R"({"code":201})", false},      {R"({"code":"00"})", false},
      {R"({"code":"0.0"})", false},  {R"({"code":"999999"})", false}, {R"({})", false},
      {R"({"code":"null"})", false}, {R"({"code":" 0"})", false},     {R"({"code":true})", false},
  };
  for (const Case& c : cases) {
    const QJsonObject reply = parse(c.json);
    // Judged once as the raw value and once through the envelope; both ways must agree, also for
    // {} where the raw value is undefined.
    EXPECT_EQ(CommonApi::isBusinessOK(reply.value(QStringLiteral("code"))), c.ok) << c.json << " (raw value)";
    EXPECT_EQ(CommonApi::isBusinessOK(BaseResponse::fromJson(reply)), c.ok) << c.json << " (envelope)";
  }
}

TEST(IsBusinessOKTest, NumbersWithAFractionFail) {
  // Qt's JSON values turn 0.0 into an integer, so the reply code is taken
  // from the text of the reply (see ReplyCodeLiteral).
  for (const QByteArray& json : {QByteArray(R"({"code":0.0})"), QByteArray(R"({"code":2e2})"),
                                 QByteArray(R"({"code":0E0 , "x":[{"code":0}]})")}) {
    QJsonObject reply = QJsonDocument::fromJson(json).object();
    // 0.0, 2e2 and 0E0 equal 0 or 200 as numbers but must fail for the way they are written. The
    // third reply also has a nested code of plain 0, which must not be taken for the top-level
    // one.
    ReplyCodeLiteral::keepFraction(json, reply);
    EXPECT_FALSE(CommonApi::isBusinessOK(BaseResponse::fromJson(reply))) << json.toStdString();
  }
  // Three candidates compete here: the nested 1, the 2 inside a string, and the top-level 0.0,
  // which is returned as written and without the blanks around it.
  EXPECT_EQ(ReplyCodeLiteral::topLevel(R"({"a":{"code":1},"s":"\"code\":2","code": 0.0 })", "code"), QByteArray("0.0"));
  EXPECT_FALSE(ReplyCodeLiteral::topLevel("[1]", "code"));
}

struct TypedReply {
  qint64 code = 0;
};

TEST(IsBusinessOKTest, AcceptsAnyRecordWithACode) {
  EXPECT_TRUE(CommonApi::isBusinessOK(TypedReply{200}));
  EXPECT_FALSE(CommonApi::isBusinessOK(TypedReply{201}));
  // OrderedJsonValue tells the integer 0 from the double 0.0 by itself, so no literal text is
  // needed.
  EXPECT_TRUE(CommonApi::isBusinessOK(OrderedJsonValue(0)));
  EXPECT_FALSE(CommonApi::isBusinessOK(OrderedJsonValue(0.0)));
}

}  // namespace
