/*
 * Checks how securities and markets are read from JSON and written back as text. A security
 * reaches StockInfo by two paths, from a parsed object through StockInfo::fromJson or from a
 * reply's bytes through respStockIndexFromJson, and tests run the same record down both and expect
 * the same verdict. The universe's text also has two writers, one working from the record and one
 * straight from the JSON, and both must match the bytes of the record's own toJson() tree. Reading
 * is all or nothing: one bad member anywhere gives no universe and no text.
 */
#include "services/bean/market/resp_stock_index.h"
#include "services/bean/market/resp_stock_market.h"
#include "services/bean/market/stock_info.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "support/json_text.h"

#include <gtest/gtest.h>

namespace {

// The text has no spaces and lists its keys in the order toJson() writes them, because tests
// compare the output with it whole. The id is 2^53 + 1, which a double cannot hold: a reader that
// went through double would give 9007199254740992.
constexpr const char* kFullStock =
    R"({"id":9007199254740993,"name":"腾讯控股","code":"00700","innerCode":"00700_XHKG","marketNo":"101",)"
    R"("type":1,"lastPrice":321.4,"closePrice":318,"riseNum":3.4,"risePercent":1.07,"state":1,)"
    R"("modifyTime":1700000000000,"tradeState":1,"stockType":6})";

// The record as the universe's reader meets it in a reply's text: the one
// security of a one-block universe.
std::optional<StockInfo> fromUniverseText(const QByteArray& record) {
  // The record's bytes go in unchanged, so the reader meets the key order and number spelling the
  // test chose.
  const QByteArray reply = R"({"msg":"","code":"0","data":[{"id":1,"name":"n","marketCode":"m","stockList":[)" +
                           record + R"(],"hotPlateList":[],"stockIndexList":[],"plateList":[]}]})";
  const std::optional<RespStockIndex> universe = respStockIndexFromJson(reply);
  // With a single record in an otherwise good reply, no universe means that the record was
  // refused.
  if (!universe) return std::nullopt;
  return universe->data.at(0).stockList.at(0);
}

// QJsonObject keeps its keys sorted by name, so records passed through here reach the text reader
// in alphabetical order, while kFullStock arrives in the written order.
QByteArray compact(const QJsonObject& json) { return QJsonDocument(json).toJson(QJsonDocument::Compact); }

}  // namespace

TEST(StockInfo, WritesItsFourteenKeysInOrderAndReadsThemBack) {
  const auto stock = StockInfo::fromJson(jsonObject(kFullStock));
  ASSERT_TRUE(stock);
  EXPECT_EQ(stock->id, 9007199254740993);
  EXPECT_EQ(stock->toJson().toJson().toStdString(), kFullStock);
  // The same bytes now take the other path, and must give the same fourteen keys and the same
  // exact id.
  const auto fromText = fromUniverseText(kFullStock);
  ASSERT_TRUE(fromText);
  EXPECT_EQ(fromText->toJson().toJson().toStdString(), kFullStock);
}

// Tens of thousands of records share the few market numbers' texts; any
// other text is kept as it came.
TEST(StockInfo, RecordsOfOneMarketShareItsNumbersText) {
  const auto first = StockInfo::fromJson(jsonObject(R"({"id":1,"name":"n","code":"c","marketNo":"103"})"));
  const auto second = StockInfo::fromJson(jsonObject(R"({"id":2,"name":"m","code":"d","marketNo":"103"})"));
  const auto other = StockInfo::fromJson(jsonObject(R"({"id":3,"name":"o","code":"e","marketNo":"199"})"));
  ASSERT_TRUE(first && second && other);
  EXPECT_EQ(first->marketNo, "103");
  // This compares the addresses of the two character buffers, not their contents. Equal addresses
  // show that both records hold one shared "103"; two separate copies would pass a text comparison
  // but fail here.
  EXPECT_EQ(first->marketNo.constData(), second->marketNo.constData());
  EXPECT_EQ(other->marketNo, "199");
}

TEST(StockInfo, MissingOptionalKeysTakeTheirJsonDefaults) {
  const auto stock = StockInfo::fromJson(jsonObject(R"({"id":1,"name":"n","code":"c"})"));
  ASSERT_TRUE(stock);
  EXPECT_EQ(stock->state, 0);
  // Nothing in the record names a market or a type, and the answers are 6 and three decimals; the
  // "104" record in the next test gets 2 and two decimals.
  EXPECT_EQ(stock->businType(), 6);
  EXPECT_EQ(stock->priceDecimals(), 3);
  // Keys that were absent are still written, with their defaults: "" for texts and 0 for numbers.
  // stockType is the exception and comes out as null, so "not given" stays distinct from 0.
  EXPECT_EQ(stock->toJson().toJson().toStdString(),
            R"({"id":1,"name":"n","code":"c","innerCode":"","marketNo":"","type":0,"lastPrice":0,"closePrice":0,)"
            R"("riseNum":0,"risePercent":0,"state":0,"modifyTime":0,"tradeState":0,"stockType":null})");
}

TEST(StockInfo, ConstructedRecordIsListedAndNeverWritesLoaderFields) {
  StockInfo stock("600000", 7, "600000_XSHG", "104", "浦发银行", 3);
  // entryKind, pinyinKey and highPrice are set so that a leak into the JSON would show. lastPrice
  // is set beside them as a member that must be written.
  stock.entryKind = StockInfo::Security;
  stock.pinyinKey = QStringLiteral("pfyhpufayinhang");
  stock.lastPrice = 9.5;
  stock.highPrice = 10;
  // A constructed record starts with state 1, whereas a record read from JSON without the key gets
  // 0.
  EXPECT_EQ(stock.state, 1);
  EXPECT_EQ(stock.businType(), 2);
  EXPECT_EQ(stock.priceDecimals(), 2);
  const QString json = stock.toJson().toJsonString();
  EXPECT_FALSE(json.contains("entryKind") || json.contains("pinyinKey") || json.contains("highPrice"));
  const auto back = StockInfo::fromJson(QJsonDocument::fromJson(json.toUtf8()).object());
  ASSERT_TRUE(back);
  // The 10 set above is lost on the way through the JSON while lastPrice keeps its 9.5, so
  // highPrice has to be filled in again after a record is read back.
  EXPECT_EQ(back->highPrice, 0);
  EXPECT_EQ(back->lastPrice, 9.5);
  EXPECT_FALSE(back->entryKind);
}

TEST(StockInfo, ThreeDecimalsForStockTypeSixEvenForAnAShare) {
  StockInfo stock("510300", 1, "510300_XSHG", "104", "ETF", 3);
  // The record above has the same market number and last constructor argument and shows two
  // decimals. Stock type 6 takes precedence over that and gives three.
  stock.stockType = 6;
  EXPECT_EQ(stock.priceDecimals(), 3);
}

TEST(StockInfo, RejectsMissingRequiredOrMistypedKeys) {
  // The first three cases each lack one of the required keys id, name and code. The others have
  // all three and give one member a wrong type, which is refused rather than converted: "1" is not
  // read as 1, nor 1.5 cut to 1.
  const char* cases[] = {
      R"({"name":"n","code":"c"})",
      R"({"id":1,"code":"c"})",
      R"({"id":1,"name":"n"})",
      R"({"id":"1","name":"n","code":"c"})",
      R"({"id":1.5,"name":"n","code":"c"})",
      R"({"id":1,"name":"n","code":"c","lastPrice":"1.2"})",
      R"({"id":1,"name":"n","code":"c","type":"1"})",
      R"({"id":1,"name":"n","code":"c","innerCode":7})",
      R"({"id":1,"name":"n","code":"c","stockType":"6"})",
  };
  for (const char* json : cases) EXPECT_FALSE(StockInfo::fromJson(jsonObject(json))) << json;
}

// Complete records, as the universe delivers them, with one member changed:
// every member is checked whatever its place among the others.
TEST(StockInfo, EachMemberOfAFullRecordIsCheckedForItsType) {
  struct Case {
    const char* key;
    QJsonValue value;
    bool reads;
  };
  // Null is refused for id and name but accepted for innerCode and stockType. An integer member
  // takes a number with a whole value, so 1e3 passes as an id; 2.5 fails for its fraction and
  // 1e300 because no 64-bit integer can hold it. An unknown key such as innerName is ignored.
  const Case cases[] = {
      {"id", "1", false},
      {"id", 1.5, false},
      {"id", QJsonValue(), false},
      {"id", 1e3, true},
      {"name", 7, false},
      {"name", QJsonValue(), false},
      {"code", true, false},
      {"innerCode", 7, false},
      {"innerCode", QJsonValue(), true},
      {"marketNo", 101, false},
      {"type", "1", false},
      {"type", 2.5, false},
      {"lastPrice", "1.2", false},
      {"closePrice", false, false},
      {"riseNum", QJsonArray(), false},
      {"risePercent", QJsonObject(), false},
      {"state", "1", false},
      {"modifyTime", 1e300, false},
      {"tradeState", true, false},
      {"stockType", "6", false},
      {"stockType", QJsonValue(), true},
      {"innerName", "x", true},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh full record, so a refusal can only come from the one member
    // changed.
    QJsonObject json = jsonObject(kFullStock);
    json[c.key] = c.value;
    EXPECT_EQ(StockInfo::fromJson(json).has_value(), c.reads)
        << c.key << " " << c.value.toVariant().toString().toStdString();
    // Both paths must agree on each case, otherwise a record could be accepted or refused
    // depending on how it arrived.
    EXPECT_EQ(fromUniverseText(compact(json)).has_value(), c.reads)
        << "from the text: " << c.key << " " << c.value.toVariant().toString().toStdString();
  }
  // The table only shows that these odd values are accepted; this part checks what they become.
  // 1e3 reads as 1000, a null innerCode as "" and a null stockType as no value, while neighbours
  // such as name and modifyTime keep their own values.
  QJsonObject json = jsonObject(kFullStock);
  json["id"] = 1e3;
  json["innerCode"] = QJsonValue();
  json["stockType"] = QJsonValue();
  for (const auto& stock : {StockInfo::fromJson(json), fromUniverseText(compact(json))}) {
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->id, 1000);
    EXPECT_EQ(stock->innerCode, "");
    EXPECT_FALSE(stock->stockType);
    EXPECT_EQ(stock->name, "腾讯控股");
    EXPECT_EQ(stock->modifyTime, 1700000000000);
  }
}

TEST(RespStockIndex, RoundTripsThroughItsCompactTextWithMsgCodeDataOrder) {
  // The keys are deliberately out of the written order at each level: code before msg, plateList
  // first in the block, name before id. The result must not depend on the order in which a reply
  // arrives.
  const QByteArray server =
      R"({"code":"0","data":[{"plateList":[],"id":1,"name":"港股","marketCode":"HK",)"
      R"("stockList":[{"name":"a","id":2,"code":"A"},{"name":"b","id":3,"code":"B","innerCode":"B_X"}],)"
      R"("hotPlateList":[],"stockIndexList":[{"id":4,"name":"i","code":"I"}]}],"msg":"ok"})";
  const auto reply = respStockIndexFromJson(server);
  ASSERT_TRUE(reply);
  const QString text = respStockIndexToJson(*reply);
  EXPECT_TRUE(
      text.startsWith(R"({"msg":"ok","code":"0","data":[{"id":1,"name":"港股","marketCode":"HK","stockList":[)"));
  EXPECT_FALSE(text.contains('\n'));
  const auto back = respStockIndexFromJson(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->data.size(), 1);
  ASSERT_EQ(back->data[0].stockList.size(), 2);
  EXPECT_EQ(back->data[0].stockList[1].innerCode, "B_X");
  // Reading the written text and writing it again changes nothing, so a cached text can go round
  // any number of times.
  EXPECT_EQ(respStockIndexToJson(*back), text);
}

// The cache text is written record by record; it is the tree's text to the
// byte: escapes, non-ASCII names, fractions, long ids, nulls, empty blocks
// and lists, several blocks.
TEST(RespStockIndex, TextWrittenRecordByRecordIsTheTreesText) {
  QJsonObject full = jsonObject(kFullStock);
  // Quotes, a backslash, a newline and a tab need escaping, and both writers must escape them in
  // the same way.
  full["name"] = "带\"引号\"与\\斜杠\n\t<b>";
  full["lastPrice"] = 361.125;
  full["riseNum"] = -0.001;
  // Only the required keys are given, so both writers must fill in the same defaults. An empty
  // name counts as present.
  QJsonObject bare{{"id", 3}, {"name", ""}, {"code", "B"}};
  const QJsonObject block{{"id", 1},
                          {"name", "港股"},
                          {"marketCode", "HK"},
                          {"stockList", QJsonArray{full, bare}},
                          {"hotPlateList", QJsonArray{bare}},
                          {"stockIndexList", QJsonArray{}},
                          {"plateList", QJsonArray{full}}};
  // The second block keeps its list keys but has nothing in the lists, which tests the commas and
  // brackets around empty lists and between blocks.
  QJsonObject empty = block;
  for (const char* list : {"stockList", "hotPlateList", "stockIndexList", "plateList"}) empty[list] = QJsonArray{};
  const QJsonObject json{{"msg", "带\"引号\""}, {"code", "0"}, {"data", QJsonArray{block, empty}}};
  const auto reply = RespStockIndex::fromJson(json);
  ASSERT_TRUE(reply);
  EXPECT_EQ(respStockIndexToJsonUtf8(*reply), reply->toJson().toJson());
  // Made straight from the JSON, the text is the same.
  EXPECT_EQ(respStockIndexJsonToJsonUtf8(json), reply->toJson().toJson());
  // A universe without blocks must still give the whole envelope, with an empty data list.
  RespStockIndex none = *reply;
  none.data.clear();
  EXPECT_EQ(respStockIndexToJsonUtf8(none), none.toJson().toJson());
  // This is the JSON counterpart of none: msg and code are the same and data is empty, so the text
  // made from it must match.
  QJsonObject noBlocks = json;
  noBlocks["data"] = QJsonArray{};
  EXPECT_EQ(respStockIndexJsonToJsonUtf8(noBlocks), none.toJson().toJson());
}

TEST(RespStockIndex, OneBadSecurityOrMissingKeyFailsTheWholeUniverse) {
  // The cases go from the outside in: no JSON at all, a list at the top, msg missing, code as a
  // number, a block without plateList, and a security whose type is text.
  const char* cases[] = {
      "not json",
      "[]",
      R"({"code":"0","data":[]})",
      R"({"code":0,"msg":"","data":[]})",
      R"({"code":"0","msg":"","data":[{"id":1,"name":"n","marketCode":"m","stockList":[],"hotPlateList":[],"stockIndexList":[]}]})",
      R"({"code":"0","msg":"","data":[{"id":1,"name":"n","marketCode":"m","stockList":[{"id":1,"name":"x","code":"c","type":"1"}],)"
      R"("hotPlateList":[],"stockIndexList":[],"plateList":[]}]})",
  };
  // For "not json" and "[]" the document has no object, so object() returns an empty one and the
  // JSON writer is tested with no keys at all.
  for (const char* json : cases) {
    EXPECT_FALSE(respStockIndexFromJson(QByteArray(json))) << json;
    // No cache text is made from a reply that makes no universe.
    EXPECT_TRUE(respStockIndexJsonToJsonUtf8(QJsonDocument::fromJson(json).object()).isEmpty()) << json;
  }
  // A failure in a later block or list, after text was already written.
  const char* late[] = {
      R"({"code":"0","msg":"","data":[{"id":1,"name":"n","marketCode":"m","stockList":[],"hotPlateList":[],)"
      R"("stockIndexList":[],"plateList":[]},{"id":2,"name":"n","marketCode":"m","stockList":[],"hotPlateList":[],)"
      R"("stockIndexList":[],"plateList":[{"id":1,"code":"c"}]}]})",
      R"({"code":"0","msg":"","data":[{"id":1,"name":"n","marketCode":"m","stockList":[{"id":1,"name":"x","code":"c"}],)"
      R"("hotPlateList":[3],"stockIndexList":[],"plateList":[]}]})",
      R"({"code":"0","msg":"","data":[{"id":1,"name":"n","marketCode":"m","stockList":[],"hotPlateList":[],)"
      R"("stockIndexList":[],"plateList":[]},"block"]})",
      R"({"code":"0","msg":"","data":{}})",
  };
  // The writer must return empty bytes, not the part it had finished. In the first case block 1 is
  // complete before a plate in block 2 turns out to have no name.
  for (const char* json : late) {
    EXPECT_FALSE(respStockIndexFromJson(QByteArray(json))) << json;
    EXPECT_TRUE(respStockIndexJsonToJsonUtf8(QJsonDocument::fromJson(json).object()).isEmpty()) << json;
  }
}

TEST(RespStockMarket, MarketIdOfAnyTypeBecomesTextAndDefaultsApply) {
  const auto reply = RespStockMarket::fromJson(jsonObject(
      R"({"code":"0","msg":"ok","data":[{"id":101,"name":"港股"},{"id":"102","name":"美股","code":"US","type":2},)"
      R"({"name":"无号"}]})"));
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->data.size(), 3);
  EXPECT_EQ(reply->data[0].id, "101");
  EXPECT_EQ(reply->data[1].id, "102");
  // A market without an id is kept, and its id becomes the four-letter text "null", not an empty
  // string. Code that looks markets up by id has to expect that.
  EXPECT_EQ(reply->data[2].id, "null");
  // This envelope is written as code, data, msg, unlike the universe's msg, code, data.
  EXPECT_EQ(reply->toJson().toJson().toStdString(),
            R"({"code":"0","data":[{"id":"101","name":"港股","code":"","type":0,"businessType":0,"delayedState":0},)"
            R"({"id":"102","name":"美股","code":"US","type":2,"businessType":0,"delayedState":0},)"
            R"({"id":"null","name":"无号","code":"","type":0,"businessType":0,"delayedState":0}],"msg":"ok"})");
}

TEST(RespStockMarket, RejectsAMarketWithoutNameOrAMissingEnvelopeKey) {
  // A missing name fails the reply, although a missing id does not.
  EXPECT_FALSE(RespStockMarket::fromJson(jsonObject(R"({"code":"0","msg":"","data":[{"id":1}]})")));
  EXPECT_FALSE(RespStockMarket::fromJson(jsonObject(R"({"code":"0","data":[]})")));
  EXPECT_FALSE(RespStockMarket::fromJson(jsonObject(R"({"code":"0","msg":"","data":{}})")));
}
