/*
 * Searches the REST endpoint for the alias "quarry" and checks each hit against the security
 * master. Hits found there must agree on id, name and market; the others are counted. A second
 * pass over the whole master shows that no name or code contains the alias, so matching on those
 * two fields alone could not yield the hits.
 */
#include "broker/broker_rest_fixture.h"

#include "market/market_demo_data.h"
#include "universe/security_master.h"

#include <QJsonArray>
#include <QSet>

class ServerSearchTest : public BrokerRestFixture {};

TEST_F(ServerSearchTest, AliasesReachEveryMarketAndTwoListingsOutsideTheUniverse) {
  const QJsonArray hits =
      data(QStringLiteral("FinanceAppAPI/trade/queryCommodityByName"), {{"name", "quarry"}, {"type", 1}, {"trs", 1}})
          .toArray();
  QSet<QString> markets;
  int withoutSuffix = 0;
  int unknown = 0;
  for (const QJsonValue& hit : hits) {
    const QString inner = hit[QStringLiteral("innerCode")].toString();
    const UniverseRecord* held = SecurityMaster::instance().byInnerCode(inner);
    // Counted before the lookup, so a hit that lacks the underscore and is unknown falls into both
    // tallies: 1 below is part of the 2.
    if (!inner.contains(u'_')) ++withoutSuffix;
    if (!held) {
      ++unknown;
      continue;
    }
    markets << hit[QStringLiteral("marketCode")].toString();
    EXPECT_EQ(hit[QStringLiteral("id")].toInteger(), held->id);
    EXPECT_EQ(hit[QStringLiteral("name")].toString(), held->name);
    EXPECT_EQ(hit[QStringLiteral("marketCode")].toString(), held->marketNo);
  }
  EXPECT_EQ(markets, QSet<QString>({"101", "102", "103", "104", "105", "106"}));
  EXPECT_EQ(withoutSuffix, 1);
  EXPECT_EQ(unknown, 2) << "the suffix-less listing and the one outside the universe";

  // Nothing of the universe answers the alias itself.
  for (const UniverseRecord& s : SecurityMaster::instance().all()) {
    EXPECT_FALSE(s.name.contains(QStringLiteral("quarry"), Qt::CaseInsensitive)) << s.innerCode.toStdString();
    EXPECT_FALSE(s.code.contains(QStringLiteral("quarry"), Qt::CaseInsensitive)) << s.innerCode.toStdString();
  }
}
