#include "universe/universe_generator.h"

#include "services/bean/market/resp_stock_index.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using Edition = UniverseGenerator::Edition;

QJsonObject parse(Edition edition) { return QJsonDocument::fromJson(UniverseGenerator::replyJson(edition)).object(); }

// Inner code → name of every security of the reply.
QHash<QString, QString> securities(const QJsonObject& reply) {
  QHash<QString, QString> out;
  for (const QJsonValue& block : reply["data"].toArray())
    for (const QJsonValue& stock : block["stockList"].toArray())
      if (!out.contains(stock["innerCode"].toString()))
        out.insert(stock["innerCode"].toString(), stock["name"].toString());
  return out;
}

TEST(UniverseGenerator, SameOnEveryRun) {
  EXPECT_EQ(UniverseGenerator::replyJson(Edition::Earlier), UniverseGenerator::replyJson(Edition::Earlier));
}

// The reply's text is written straight, not through its maps: the same bytes.
TEST(UniverseGenerator, TheTextIsTheRepliesMapsWritten) {
  for (const Edition edition : {Edition::Earlier, Edition::Server})
    EXPECT_TRUE(UniverseGenerator::replyJson(edition) == UniverseGenerator::reply(edition).toJson())
        << (edition == Edition::Server ? "server" : "earlier");
}

TEST(UniverseGenerator, RealisticSizeMarketsAndJsonTypes) {
  const QJsonObject reply = parse(Edition::Earlier);
  EXPECT_EQ(reply.keys(), QStringList({"code", "data", "msg"}));
  EXPECT_TRUE(reply["code"].isString());
  QHash<int, int> byType;
  QSet<QString> markets, indices;
  int stateZero = 0, pool = 0, nullTypes = 0, records = 0;
  QSet<QString> traits;
  for (const QJsonValue& block : reply["data"].toArray()) {
    for (const char* list : {"stockList", "hotPlateList", "stockIndexList", "plateList"}) {
      ASSERT_TRUE(block[list].isArray()) << list;
      for (const QJsonValue& v : block[list].toArray()) {
        const QJsonObject s = v.toObject();
        ++records;
        ASSERT_EQ(s.size(), 14);
        for (const char* key : {"id", "type", "state", "modifyTime", "tradeState"}) {
          ASSERT_TRUE(s[key].isDouble()) << key;
          ASSERT_EQ(s[key].toDouble(), double(qint64(s[key].toDouble()))) << key << " is an integer";
        }
        for (const char* key : {"name", "code", "innerCode", "marketNo"}) ASSERT_TRUE(s[key].isString()) << key;
        for (const char* key : {"lastPrice", "closePrice", "riseNum", "risePercent"}) ASSERT_TRUE(s[key].isDouble());
        ASSERT_TRUE(s["stockType"].isNull() || s["stockType"].isDouble());
        if (QString(list) == "stockList") {
          ++byType[s["type"].toInt()];
          markets << s["marketNo"].toString();
          stateZero += s["state"].toInt() == 0;
          pool += s["tradeState"].toInt() == 1;
          nullTypes += s["stockType"].isNull();
          const QString name = s["name"].toString();
          if (name.contains(u'〇')) traits << "ling";
          if (name.contains("銀") || name.contains("實") || name.contains("騰")) traits << "traditional";
          if (name.contains("银行") || name.contains("重庆") || name.contains("长江")) traits << "word";
        }
        if (QString(list) == "stockIndexList") indices << s["innerCode"].toString();
      }
    }
  }
  EXPECT_GE(byType[1] + byType[2] + byType[3], 30000);
  EXPECT_GT(byType[1], 1000);
  EXPECT_GT(byType[2], 1000);
  EXPECT_GT(byType[3], 1000);
  EXPECT_EQ(markets, QSet<QString>({"101", "102", "103", "104", "105", "106"}));
  EXPECT_TRUE(indices.contains("000001_XSHG") && indices.contains("399001_XSHE") && indices.contains("000300_XSHG"));
  EXPECT_GT(stateZero, 0);
  EXPECT_GT(pool, 0);
  EXPECT_GT(nullTypes, 0);
  EXPECT_EQ(traits, QSet<QString>({"ling", "traditional", "word"}));

  // Reads whole as the universe reply the client expects.
  EXPECT_TRUE(RespStockIndex::fromJson(reply).has_value());
  EXPECT_GT(records, 30000);
}

TEST(UniverseGenerator, ServerCopyAddsRenamesAndDropsAFewCodes) {
  const QHash<QString, QString> earlier = securities(parse(Edition::Earlier));
  const QHash<QString, QString> server = securities(parse(Edition::Server));
  for (const QString& code : UniverseGenerator::addedCodes()) {
    EXPECT_FALSE(earlier.contains(code)) << code.toStdString();
    EXPECT_TRUE(server.contains(code)) << code.toStdString();
  }
  for (const QString& code : UniverseGenerator::removedCodes()) {
    EXPECT_TRUE(earlier.contains(code));
    EXPECT_FALSE(server.contains(code));
  }
  for (qsizetype i = 0; i < UniverseGenerator::renamedCodes().size(); ++i) {
    const QString code = UniverseGenerator::renamedCodes()[i];
    EXPECT_NE(earlier.value(code), server.value(code));
    EXPECT_EQ(server.value(code), UniverseGenerator::renamedNames()[i]);
  }
  EXPECT_EQ(server.size() - earlier.size(),
            UniverseGenerator::addedCodes().size() - UniverseGenerator::removedCodes().size());
}

}  // namespace
