/*
 * Checks the algorithm order and trade pool records, each alone and inside its list reply. The two
 * fixtures are parsed, read into a record and written again, and the result must equal the
 * fixture's own bytes. Order fields may be unset, while a pool row needs nearly all of its keys.
 * In both lists one unreadable row makes the whole reply unreadable, so callers get no partial
 * list.
 */
#include "services/bean/trade/resp_trade_pool_list.h"
#include "services/bean/trade/trade_algorithm_list.h"

#include "support/json_text.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// The keys stand in the order toJson writes them. QJsonObject sorts its keys, so the order
// compared later comes from the record's writer and not from this text.
const QByteArray kTriggerOrder =
    R"({"id":3,"uid":600003,"algoName":"Trigger","name":"海港科技","code":"00700","innerCode":"00700_XHKG",)"
    R"("price":"368.400","num":"1000","tradeType":1,"tradeTypeName":"买","startTime":"2026-12-15 09:35",)"
    R"("endTime":"2026-12-15 15:55","weiTuoRate":"50%","cengJiaoRate":"20%","status":"2","statusName":"待触发",)"
    R"("priceTypeName":"限价","createTime":"2026-12-15 09:30:12","mark":"","trigger_condition":">=",)"
    R"("trigger_price":"372.00"})";

const QByteArray kPoolRow =
    R"({"stockname":"海港科技","stockcode":"00700","stockid":10700,"currency":"HKD","totalCredit":50000,)"
    R"("availableCredit":-10,"startdate":"2026-12-01","enddate":"2027-03-15","marketcode":"103",)"
    R"("innercode":"00700_XHKG"})";

}  // namespace

TEST(TradeAlgorithmRecords, AFullOrderRoundTripsItsTwentyOneKeysInOrder) {
  const auto order = TradeAlgorithmDetail::fromJson(jsonObject(kTriggerOrder));
  ASSERT_TRUE(order);
  EXPECT_EQ(order->uid, 600003);
  EXPECT_TRUE(order->isTrigger());
  // The selected flag is local state that starts false. It has no key in the written map, which is
  // why the size below stays at 21.
  EXPECT_FALSE(order->selected);
  EXPECT_EQ(order->toJson().toJson(), kTriggerOrder);
  EXPECT_EQ(order->toJson().size(), 21);
}

TEST(TradeAlgorithmRecords, MissingAndNullKeysStayUnsetAndTheInnerCodeReadsEmpty) {
  const auto order = TradeAlgorithmDetail::fromJson(jsonObject(R"({"status":null,"algoName":"TWAP"})"));
  ASSERT_TRUE(order);
  EXPECT_FALSE(order->id);
  EXPECT_FALSE(order->uid);
  EXPECT_FALSE(order->status);
  // Unlike id, uid and status, a missing innerCode reads as an empty string, so it is written back
  // as "" and not as null.
  EXPECT_EQ(order->innerCode, QString());
  EXPECT_FALSE(order->isTrigger());
  const QByteArray written = order->toJson().toJson();
  EXPECT_TRUE(written.startsWith(R"({"id":null,"uid":null,"algoName":"TWAP",)"));
  EXPECT_TRUE(written.contains(R"("innerCode":"")"));
}

TEST(TradeAlgorithmRecords, AKeyOfAnotherTypeRejectsTheWholeReply) {
  const struct {
    const char* what;
    QByteArray reply;
  } cases[] = {
      {"text id", R"({"code":"0","data":[{"id":"3"}],"msg":""})"},
      {"fractional uid", R"({"code":"0","data":[{"uid":1.5}],"msg":""})"},
      {"numeric status", R"({"code":"0","data":[{"status":2}],"msg":""})"},
      {"numeric price", R"({"code":"0","data":[{"price":3.5}],"msg":""})"},
      {"no data", R"({"code":"0","msg":""})"},
      {"data not a list", R"({"code":"0","data":{},"msg":""})"},
      {"a row not a map", R"({"code":"0","data":[1],"msg":""})"},
  };
  // The label is printed on failure because the loop gives no other hint of which reply was
  // accepted. The first four replies hold one row with a single mistyped key; the rest break the
  // list around the rows.
  for (const auto& c : cases) EXPECT_FALSE(TradeAlgorithmList::fromJson(jsonObject(c.reply))) << c.what;
  const auto empty = TradeAlgorithmList::fromJson(jsonObject(R"({"code":"0","data":[],"msg":"ok"})"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->toJson().toJson(), R"({"code":"0","data":[],"msg":"ok"})");
}

TEST(TradePoolRecords, ARowRoundTripsItsTenKeysAndKeepsANegativeAvailable) {
  const auto row = TradePoolInfo::fromJson(jsonObject(kPoolRow));
  ASSERT_TRUE(row);
  // The available credit may fall below zero, and the sign must survive both reading and writing.
  EXPECT_EQ(row->availableCredit, -10);
  EXPECT_FALSE(row->selected);
  EXPECT_EQ(row->toJson().toJson(), kPoolRow);
}

TEST(TradePoolRecords, OnlyTheMarketCodeMayBeMissing) {
  QJsonObject withoutMarket = jsonObject(kPoolRow);
  withoutMarket.remove(QStringLiteral("marketcode"));
  const auto row = TradePoolInfo::fromJson(withoutMarket);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->marketcode, QString());

  // These nine keys and marketcode make up the ten of a row. Each pass starts from a fresh copy
  // with a single key removed, so a refusal can only come from that key.
  for (const char* key : {"stockname", "stockcode", "stockid", "currency", "totalCredit", "availableCredit",
                          "startdate", "enddate", "innercode"}) {
    QJsonObject broken = jsonObject(kPoolRow);
    broken.remove(QLatin1String(key));
    EXPECT_FALSE(TradePoolInfo::fromJson(broken)) << key << " missing";
  }
  QJsonObject textId = jsonObject(kPoolRow);
  textId.insert(QStringLiteral("stockid"), QStringLiteral("10700"));
  // A good row comes first, so the refusal shows that the rows already read are dropped once a
  // later one fails. Swapping the list for one whose second row merely lacks marketcode makes the
  // same reply readable.
  QJsonObject reply{{"code", "0"}, {"msg", ""}, {"data", QJsonArray{jsonObject(kPoolRow), textId}}};
  EXPECT_FALSE(RespTradePoolList::fromJson(reply)) << "one text stockid rejects the reply";
  reply.insert(QStringLiteral("data"), QJsonArray{jsonObject(kPoolRow), withoutMarket});
  const auto pool = RespTradePoolList::fromJson(reply);
  ASSERT_TRUE(pool);
  ASSERT_EQ(pool->data.size(), 2);
  EXPECT_EQ(pool->data[1].marketcode, QString());
}
