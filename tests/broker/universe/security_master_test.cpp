#include "universe/security_master.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

TEST(SecurityMaster, EveryIdAndInnerCodeTheClientCanSendResolves) {
  const QJsonObject reply =
      QJsonDocument::fromJson(UniverseGenerator::replyJson(UniverseGenerator::Edition::Server)).object();
  const SecurityMaster& master = SecurityMaster::instance();
  int records = 0;
  for (const QJsonValue& block : reply["data"].toArray()) {
    for (const char* list : {"stockList", "hotPlateList", "stockIndexList", "plateList"}) {
      for (const QJsonValue& v : block[list].toArray()) {
        ++records;
        const UniverseRecord* byId = master.byId(v["id"].toInteger());
        ASSERT_TRUE(byId) << v["id"].toInteger();
        EXPECT_EQ(byId->innerCode, v["innerCode"].toString());
        EXPECT_EQ(master.byIdText(QString::number(byId->id)), byId);
        const UniverseRecord* byCode = master.byInnerCode(v["innerCode"].toString());
        ASSERT_TRUE(byCode) << v["innerCode"].toString().toStdString();
        EXPECT_EQ(byCode->innerCode, v["innerCode"].toString());
      }
    }
  }
  EXPECT_EQ(records, master.all().size());
  // The Hong Kong code listed again in the US block resolves to its first listing.
  EXPECT_EQ(master.byInnerCode(QStringLiteral("00700_XHKG"))->type, 1);
  for (const QString& removed : UniverseGenerator::removedCodes()) EXPECT_FALSE(master.byInnerCode(removed));
  for (const QString& added : UniverseGenerator::addedCodes()) EXPECT_TRUE(master.byInnerCode(added));
  EXPECT_FALSE(master.byIdText(QStringLiteral("abc")));
}

TEST(SecurityMaster, IndicesStandAtRealisticLevels) {
  const struct {
    const char* code;
    double low, high;
  } cases[] = {{"000001_XSHG", 2500, 4000}, {"HSI_XHKG", 15000, 25000}, {"SPX_XNYS", 4000, 7000}};
  for (const auto& c : cases) {
    const UniverseRecord* s = SecurityMaster::instance().byInnerCode(c.code);
    ASSERT_TRUE(s) << c.code;
    EXPECT_EQ(s->kind, UniverseRecord::Kind::Index);
    EXPECT_GT(s->closePrice, c.low) << c.code;
    EXPECT_LT(s->closePrice, c.high) << c.code;
  }
}

}  // namespace
