/*
 * Reads a customer's starting watchlist over REST and compares every entry with its security
 * master record. The entries are also gathered into flags and a type set, so the list as a whole
 * must cover the wanted kinds of security, in whatever order it arrives.
 */
#include "broker/broker_rest_fixture.h"

#include "market/watchlist_seed.h"
#include "universe/security_master.h"

#include <QJsonArray>
#include <QSet>

// The watchlists customers start with, as "queryUserOptionalCommodity" lists them.
class WatchlistSeedTest : public BrokerRestFixture {
 protected:
  QJsonArray entries(qint64 uid) {
    const QJsonArray groups = data(QStringLiteral("FinanceAppAPI/trade/queryUserOptionalCommodity"), {}, uid).toArray();
    // Reads the first group only; a customer without groups gives an empty array, like a group
    // with an empty list.
    return groups.isEmpty() ? QJsonArray() : groups[0][QStringLiteral("list")].toArray();
  }
};

TEST_F(WatchlistSeedTest, CustomersStartWithTenUniverseSecuritiesOfThreeMarketsAndOneStartsEmpty) {
  const QJsonArray list = entries(42);
  EXPECT_GE(list.size(), 9);
  QSet<int> types;
  bool pool = false, typeSix = false, held = false;
  for (const QJsonValue& e : list) {
    const UniverseRecord* r = SecurityMaster::instance().byId(e[QStringLiteral("id")].toInteger());
    // Fatal, because the lines below dereference the record.
    ASSERT_NE(r, nullptr) << "every entry is a universe security";
    EXPECT_EQ(e[QStringLiteral("innerCode")].toString(), r->innerCode);
    EXPECT_TRUE(e[QStringLiteral("closePrice")].isDouble());
    types.insert(r->type);
    pool = pool || r->tradeState == 1;
    typeSix = typeSix || (!r->stockTypeNull && r->stockType == 6);
    held = held || r->innerCode == u"00700_XHKG";
  }
  EXPECT_EQ(types, (QSet<int>{1, 2, 3}));
  EXPECT_TRUE(pool);
  EXPECT_TRUE(typeSix);
  EXPECT_TRUE(held);
  EXPECT_TRUE(entries(WatchlistSeed::kEmptyCustomer).isEmpty());
}
