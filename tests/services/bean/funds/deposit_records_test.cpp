/*
 * Checks the deposit channel list and the picture upload reply in both directions. Reading gives
 * an optional that is empty as soon as a member, even one in a nested channel, has the wrong type;
 * absent and null members fall back to defaults. Writing uses a fixed key order that does not
 * depend on the input.
 */
#include "services/bean/funds/resp_charge_channel_list.h"
#include "services/bean/funds/resp_upload_picture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

QJsonObject depositJsonOf(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

}  // namespace

TEST(DepositRecords, ChannelsReadTheirSevenKeysAndWriteThemBackInOrder) {
  const std::optional<RespChargeChannelList> reply = RespChargeChannelList::fromJson(depositJsonOf(
      R"({"code":0,"msg":"ok","data":[{"tips":"t","name":"USDT","min":10.5,"max":100000,"mark":"m","id":5,"enable":1},
                                      {"id":3,"enable":null}]})"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, "0");
  ASSERT_EQ(reply->data.size(), 2);
  // Refers into reply, so it is valid only while reply lives unchanged.
  const ChargeChannelInfo& usdt = reply->data.at(0);
  EXPECT_EQ(usdt.id, 5);
  EXPECT_EQ(usdt.enable, 1);
  EXPECT_DOUBLE_EQ(usdt.min, 10.5);
  // Absent and null read as nothing; integers are written as integers.
  EXPECT_EQ(QString::fromUtf8(reply->data.at(1).toJson().toJson()),
            R"({"enable":0,"id":3,"mark":"","max":0,"min":0,"name":"","tips":""})");
  // The amounts share one number type but print differently: 100000 has no decimal part and is
  // written as an integer, while 10.5 keeps its fraction.
  EXPECT_EQ(QString::fromUtf8(usdt.toJson().toJson()),
            R"({"enable":1,"id":5,"mark":"m","max":100000,"min":10.5,"name":"USDT","tips":"t"})");
  EXPECT_EQ(RespChargeChannelList::fromJson(depositJsonOf(R"({"code":"1","msg":"x","data":null})"))->data.size(), 0);
}

TEST(DepositRecords, AMemberOfAnotherTypeMakesNoRecord) {
  EXPECT_FALSE(ChargeChannelInfo::fromJson(depositJsonOf(R"({"id":"5"})")));
  EXPECT_FALSE(RespChargeChannelList::fromJson(depositJsonOf(R"({"data":[{"enable":"1"}]})")));
  EXPECT_FALSE(RespUploadPicture::fromJson(depositJsonOf(R"({"object_id":12})")));
  const std::optional<RespUploadPicture> stored =
      RespUploadPicture::fromJson(depositJsonOf(R"({"object_id":"obj7","url":"http://h/x","fileName":"a.jpg"})"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->objectId, "obj7");
  // The reply is not written back whole: fileName was in the input but is left out, and objectId
  // returns to its JSON key object_id.
  EXPECT_EQ(QString::fromUtf8(stored->toJson().toJson()), R"({"url":"http://h/x","object_id":"obj7"})");
}
