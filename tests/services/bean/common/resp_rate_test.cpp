/*
 * Checks the rates reply in both directions, from JSON to records and back to exact bytes, along
 * with the body of the email captcha request. Comparing bytes fixes the order of the written keys
 * as well as their values.
 */
#include "services/bean/common/resp_rate.h"
#include "services/bean/common/req_send_email_captcha.h"

#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

TEST(RespRateTest, RoundTripKeepsKeysOrderAndRates) {
  // The input has its keys in another order than the expected output, so the order must come from
  // toJson; the two rates keep their list order.
  const auto rates = RespRate::fromJson(jsonObject(
      R"({"msg":"ok","data":[{"value":"7.8123","name":"RATE_USD_HKD_STOCK_BUY"},{"name":"B","value":"1"}],"code":"0"})"));
  ASSERT_TRUE(rates);
  ASSERT_EQ(rates->data.size(), 2);
  EXPECT_EQ(rates->data.first().name, QStringLiteral("RATE_USD_HKD_STOCK_BUY"));
  EXPECT_EQ(
      rates->toJson().toJson(),
      QByteArray(
          R"({"code":"0","data":[{"name":"RATE_USD_HKD_STOCK_BUY","value":"7.8123"},{"name":"B","value":"1"}],"msg":"ok"})"));
}

TEST(RespRateTest, EveryKeyIsRequiredWithItsType) {
  // In turn: code missing, code a number, data missing, data a map, msg missing, a numeric rate
  // value, and a list entry that is no object.
  const char* bad[] = {
      R"({"data":[],"msg":"ok"})",
      R"({"code":0,"data":[],"msg":"ok"})",
      R"({"code":"0","msg":"ok"})",
      R"({"code":"0","data":{},"msg":"ok"})",
      R"({"code":"0","data":[]})",
      R"({"code":"0","data":[{"name":"A","value":7.8}],"msg":"ok"})",
      R"({"code":"0","data":["A"],"msg":"ok"})",
  };
  for (const char* text : bad) EXPECT_FALSE(RespRate::fromJson(jsonObject(text))) << text;
  EXPECT_TRUE(RespRate::fromJson(jsonObject(R"({"code":"0","data":[],"msg":""})")));
  // A rate without its value is one with an empty value.
  const auto noValue = RespRate::fromJson(jsonObject(R"({"code":"0","data":[{"name":"A"}],"msg":"ok"})"));
  ASSERT_TRUE(noValue);
  EXPECT_TRUE(noValue->data.at(0).value.isEmpty());
}

TEST(ReqSendEmailCaptchaTest, SendsTheEmailOnly) {
  EXPECT_EQ(ReqSendEmailCaptcha{QStringLiteral("a@b.c")}.toJson().toJson(), QByteArray(R"({"email":"a@b.c"})"));
}

}  // namespace
