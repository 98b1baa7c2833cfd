#include "services/bean/common/json_text_field_reader.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// What the text reader makes of `text`'s members other than "data", or
// nothing when it does not take the text.
std::optional<QJsonObject> envelopeFromText(const QByteArray& text) {
  std::optional<QJsonObject> out;
  JsonTextFieldReader::readObject(text, [&out](JsonTextFieldReader& in) { out = in.decodedExcept("data"); });
  return out;
}

}  // namespace

// The reader falls back to Qt's decoder for any text it is stricter about,
// so it never refuses what the decoded path would accept, nor accepts what
// it would refuse.
TEST(JsonTextFieldReaderTest, TextsItDoesNotTakeAreLeftToTheUsualDecoder) {
  const QByteArray notTaken[] = {
      "",
      "[1,2]",
      "\"text\"",
      "{\"a\":1",
      "{\"a\":1}x",
      "{\"a\":\"\xff\"}",                 // not UTF-8
      "{\"a\":\"a\x01\"}",                // a raw control character
      "{\"a\":\"\\ud800x\"}",             // a lone surrogate
      "{\"a\":1e400}",                    // beyond double
      "{\"a\":99999999999999999999999}",  // beyond 64 bits as an integer
  };
  for (const QByteArray& text : notTaken)
    EXPECT_FALSE(JsonTextFieldReader::readObject(text, [](JsonTextFieldReader&) {})) << text.constData();
}

// Numbers at the edges of double: the reader takes a text exactly when Qt's
// decoder does (one that underflows to zero is refused by Qt, as one that
// overflows is; the usual decoder then answers for it as for any reply).
TEST(JsonTextFieldReaderTest, NumbersAreTakenExactlyWhenQtsDecoderTakesThem) {
  const QByteArray zeros(400, '0');
  const QByteArray numbers[] = {
      "1e-400",
      "0.8e-888",
      "-1e-400",
      "1E-400",
      "1e-0400",
      "123456789e-340",
      "0." + zeros + "1",
      "0." + zeros + "1e80",
      "2e-324",
      "3e-324",
      "4.9e-324",
      "1e-320",
      "2.2250738585072014e-308",
      "0e-400",
      "0.0e-99999",
      "-0.0",
      "0." + zeros,
      "1e-99",
      "1e308",
      "1.7976931348623157e308",
      "1e309",
      "1e-99999999999999999999",
      "1" + zeros + "e-700",
      "1" + zeros + "e-900",
  };
  for (const QByteArray& number : numbers) {
    for (const QByteArray& text : {"{\"a\":" + number + "}", "{\"a\":\"1e-400\",\"b\":[" + number + "]}"}) {
      const bool taken = JsonTextFieldReader::readObject(text, [](JsonTextFieldReader&) {});
      EXPECT_EQ(taken, QJsonDocument::fromJson(text).isObject()) << text.left(80).constData();
    }
  }
}

// The envelope members are what Qt's decoder gives for the same text, values
// of every kind included; "data" is left out only when it holds a list or map.
TEST(JsonTextFieldReaderTest, TheEnvelopeIsDecodedAsQtsDecoderWouldHaveIt) {
  const QByteArray texts[] = {
      R"({"code":"0","msg":"成功","data":[{"a":1}]})",
      R"({"code":0,"msg":null,"data":{"a":1},"extra":[1,2.5,"x",true,null,{"k":1e2}]})",
      R"({"code":200.0,"message":"m","data":null})",
      R"({"code":1e2,"n":-0.0,"big":9007199254740993,"huge":12345678901234567890,"f":1.5,"data":7})",
      R"({"code":"1","code":"2","a":{"b":1,"b":2}})",  // repeated keys: the last
      R"({"data":"text","msg":"m","data":[1]})",       // the payload's last occurrence decides
      R"({"data":[1],"data":"text"})",
      R"({"t":"\u0000\n\"\\ \u00e9 😀"})",
  };
  for (const QByteArray& text : texts) {
    QJsonObject expected = QJsonDocument::fromJson(text).object();
    const QJsonValue data = expected.value("data");
    if (data.isArray() || data.isObject()) expected.remove("data");
    const std::optional<QJsonObject> got = envelopeFromText(text);
    ASSERT_TRUE(got) << text.constData();
    EXPECT_EQ(*got, expected) << text.constData();
    // Integers keep their storage (the reply code's rules depend on it).
    for (auto it = expected.begin(); it != expected.end(); ++it)
      EXPECT_EQ(got->value(it.key()).toVariant().typeId(), it.value().toVariant().typeId()) << it.key().toStdString();
  }
}

TEST(JsonTextFieldReaderTest, MembersAreFoundByAnyKeyAndTheFirstFailureIsNamed) {
  const QByteArray text = R"({"名称":"海港","a":1,"ab":"x","b":"2","c":[1]})";
  JsonTextFieldReader::readObject(text, [](JsonTextFieldReader& in) {
    EXPECT_EQ(in.text(QStringLiteral("名称")), QStringLiteral("海港"));
    EXPECT_EQ(in.integer(QStringLiteral("a")), 1);
    EXPECT_EQ(in.text(QStringLiteral("ab")), QStringLiteral("x"));
    EXPECT_FALSE(in.text(QStringLiteral("abc")));
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.integer(QStringLiteral("missing"), 5), 5);
    EXPECT_FALSE(in.integer(QStringLiteral("b")));  // an integer as text
    EXPECT_FALSE(in.text(QStringLiteral("c")));
    EXPECT_FALSE(in.ok());
    EXPECT_EQ(in.failedKey(), QStringLiteral("b"));
  });
}
