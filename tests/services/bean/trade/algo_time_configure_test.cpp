/*
 * Reads an algo-time reply from a JSON object and writes it back. The reader returns an optional
 * that is empty when a member has the wrong type or data is absent, and filled when only code, msg
 * or one of the texts inside data is absent. The written form is compared byte for byte, so key
 * order and explicit nulls are part of what is checked.
 */
#include "services/bean/trade/resp_algo_time_configure.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Text that does not parse yields an empty object, which is refused for having no data. The broken
// samples below must therefore stay valid JSON to fail for the reason they show.
QJsonObject algoConfigJson(const QByteArray& json) { return QJsonDocument::fromJson(json).object(); }

}  // namespace

TEST(RespAlgoTimeConfigure, ReadsSixOptionalTextsAndWritesThemInOrder) {
  const auto resp = RespAlgoTimeConfigure::fromJson(
      algoConfigJson(R"({"code":"0","data":{"twapNumLimit":"5000","twaptime":"30","triggerNumLimit":null}})"));
  ASSERT_TRUE(resp);
  EXPECT_EQ(resp->code, "0");
  EXPECT_FALSE(resp->msg);
  EXPECT_EQ(resp->data.twaptime, "30");
  EXPECT_EQ(resp->data.twapNumLimit, "5000");
  EXPECT_FALSE(resp->data.vwaptime);
  EXPECT_FALSE(resp->data.triggerNumLimit);
  EXPECT_EQ(resp->toJson().toJson(),
            R"({"code":"0","msg":null,"data":{"twaptime":"30","vwaptime":null,"triggertime":null,)"
            R"("twapNumLimit":"5000","vwapNumLimit":null,"triggerNumLimit":null}})");
  const auto again = RespAlgoTimeConfigure::fromJson(algoConfigJson(resp->toJson().toJson()));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->data, resp->data);
}

TEST(RespAlgoTimeConfigure, AReplyOfTheWrongShapeIsNotRead) {
  const char* broken[] = {
      R"({"code":"0","msg":"ok"})",
      R"({"code":"0","msg":"ok","data":null})",
      R"({"code":"0","msg":"ok","data":"twaptime=20"})",
      R"({"code":"0","msg":"ok","data":{"twaptime":20}})",
      R"({"code":"0","msg":"ok","data":{"vwapNumLimit":["30000"]}})",
      R"({"code":0,"msg":"ok","data":{}})",
      R"({"code":"0","msg":false,"data":{}})",
  };
  for (const char* json : broken) EXPECT_FALSE(RespAlgoTimeConfigure::fromJson(algoConfigJson(json))) << json;
  EXPECT_TRUE(RespAlgoTimeConfigure::fromJson(algoConfigJson(R"({"data":{}})")));
}
