/*
 * Checks what a start of the client leaves behind: the security maps in the splash state, the
 * cache file, the preferences, the locale and the routes shown. A test first puts the profile or
 * the broker's switches into the wanted condition, then calls start() and waits for the login
 * route. Login can come before the server's universe has arrived and been indexed, so tests that
 * depend on that copy wait for it separately. Expected values come from UniverseGenerator and
 * SecurityMaster, which describe the same universe as the broker's.
 */
#include "integration/startup/startup_fixture.h"

#include "services/bean/market/resp_stock_index.h"
#include "universe/security_master.h"
#include "universe/universe_generator.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using Edition = UniverseGenerator::Edition;

class StartupDataTest : public StartupFixture {
 protected:
  QString cacheText() const {
    QFile file(FileUtil::cacheFilePath());
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Whether the cache file holds `expected`, checked at each turn of a wait:
  // its size first, since reading and converting megabytes at every turn
  // took the time the client needed on a busy machine.
  bool cacheHolds(const QByteArray& expected) const {
    // A missing file has size 0, so it passes this line when `expected` is empty, but the open
    // below then fails and the answer is still false.
    if (QFileInfo(FileUtil::cacheFilePath()).size() != expected.size()) return false;
    QFile file(FileUtil::cacheFilePath());
    return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
  }
  // Call it before start(), so that the loader finds these bytes. The file is closed on return,
  // which flushes them. A failed ASSERT leaves just this helper, and the calling test runs on.
  void writeCache(const QByteArray& bytes) {
    QFile file(FileUtil::cacheFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // An unknown code gives an empty string, the same as a security without a name, so callers that
  // must tell them apart check contains() first.
  QString nameOf(const QString& innerCode) {
    const StockRef* stock = state().stockListMaps.find(innerCode);
    return stock ? (*stock)->name : QString();
  }
  // The server's reply as the client writes it back.
  static QByteArray serverCopyAsCache() {
    // The reply goes through the client's own decoder and encoder, because the cache is compared
    // byte for byte and key order and spacing must be the client's. A reply that does not decode
    // gives empty bytes.
    const auto reply = respStockIndexFromJson(UniverseGenerator::replyJson(Edition::Server));
    return reply ? respStockIndexToJson(*reply).toUtf8() : QByteArray();
  }
};

TEST_F(StartupDataTest, FreshProfileReadsTheShippedCopyThenTheServers) {
  start();
  ASSERT_TRUE(waitForLogin());
  const QByteArray expected = serverCopyAsCache();
  ASSERT_TRUE(waitUntil([&] { return cacheHolds(expected); }, kRoundTripBoundMs))
      << "the cache holds the server's reply, keys in order";
  EXPECT_TRUE(cacheText().startsWith(R"({"msg":)"));
  // Indexing some 30,000 securities is slow on a loaded machine.
  ASSERT_TRUE(waitUntil([&] { return serverUniverseIn && !logic->universePending(); }, kRoundTripBoundMs))
      << "the server's copy is filed into the maps";

  EXPECT_GT(state().stockListMaps.size(), 30000);
  // The shipped copy is the broker's: every security has the one name the
  // broker gives it everywhere else (holdings, orders, options).
  QStringList differing;
  // Where several records share an inner code, just the one that byInnerCode() returns is
  // compared, since the map holds a single entry for a code.
  for (const UniverseRecord& s : SecurityMaster::instance().all())
    if (state().stockListMaps.contains(s.innerCode) && SecurityMaster::instance().byInnerCode(s.innerCode) == &s &&
        nameOf(s.innerCode) != s.name)
      differing << s.innerCode + u' ' + nameOf(s.innerCode);
  // Comparing the joined text with "" makes a failure print the codes and names that differ.
  EXPECT_EQ(differing.join(u',').toStdString(), "");
  EXPECT_EQ(state().stockIndexListMaps.value("000001_XSHG")->entryKind, 2);
  EXPECT_FALSE(state().stockListMaps.value("600000_XSHG")->pinyinKey.isEmpty());

  EXPECT_FALSE(state().marketMaps.isEmpty());
  EXPECT_TRUE(state().rateMaps.contains("RATE_CNH_HKD_STOCK_BUY"));
  ASSERT_TRUE(waitUntil([&] { return state().registerEnumListInfo.has_value(); }));
  // The default of -1 tells a missing preference from a stored one, so 2 must really have been
  // written.
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kTopicColor, -1), 2);
  EXPECT_EQ(Texts::localeName(), "zh_CN");
  EXPECT_EQ(routes->names(), QStringList({"/login"}));
}

// The copy built into the client is the broker's universe, record for record.
TEST_F(StartupDataTest, TheShippedCopyIsTheBrokersUniverse) {
  const std::optional<QByteArray> shipped = FileUtil::loadAssetBytes(QStringLiteral("assets/cache"));
  ASSERT_TRUE(shipped);
  const SecurityMaster& master = SecurityMaster::instance();
  int records = 0;
  QStringList differing;
  // A list absent from a block reads as an empty array and adds nothing to the count.
  for (const QJsonValue& block : QJsonDocument::fromJson(*shipped)["data"].toArray())
    for (const char* list : {"stockList", "hotPlateList", "stockIndexList", "plateList"})
      for (const QJsonValue& v : block[list].toArray()) {
        ++records;
        const UniverseRecord* s = master.byId(v["id"].toInteger());
        if (!s || s->innerCode != v["innerCode"].toString() || s->name != v["name"].toString())
          differing << v["innerCode"].toString() + u' ' + v["name"].toString();
      }
  // The loop walks the shipped records and cannot notice one that is left out; the count does.
  EXPECT_EQ(records, master.all().size());
  EXPECT_EQ(differing.join(u',').toStdString(), "");
}

// A copy stored on an earlier run shows until the server's replaces it at
// the next start: new codes show at once, dropped ones stay for the run.
TEST_F(StartupDataTest, AnEarlierStoredCopyGivesWayToTheServersAtTheNextStart) {
  writeCache(UniverseGenerator::replyJson(Edition::Earlier));
  start();
  ASSERT_TRUE(waitForLogin());
  ASSERT_TRUE(waitUntil([&] { return serverUniverseIn && !logic->universePending(); }, kRoundTripBoundMs));
  for (const QString& code : UniverseGenerator::addedCodes())
    EXPECT_TRUE(state().stockListMaps.contains(code)) << "a new code shows at once: " << code.toStdString();
  for (const QString& code : UniverseGenerator::removedCodes())
    EXPECT_TRUE(state().stockListMaps.contains(code)) << "a dropped code stays for the run";
  // The entry filed from the earlier copy keeps its old name even after the server's copy is
  // indexed.
  EXPECT_NE(nameOf(UniverseGenerator::renamedCodes().first()), UniverseGenerator::renamedNames().first())
      << "the new name shows at the next start";
  // The file is rewritten in full although the maps still hold the dropped codes and old names,
  // and the next start reads it.
  const QByteArray expected = serverCopyAsCache();
  ASSERT_TRUE(waitUntil([&] { return cacheHolds(expected); }, kRoundTripBoundMs));
}

TEST_F(StartupDataTest, NextStartReadsTheRewrittenCache) {
  writeCache(UniverseGenerator::replyJson(Edition::Server));
  start();
  ASSERT_TRUE(waitForLogin());
  // Read right after login, without waiting for the server's copy. A copy arriving during the run
  // does not rename an entry, so the new name has to come from the cache.
  EXPECT_EQ(nameOf(UniverseGenerator::renamedCodes().first()), UniverseGenerator::renamedNames().first());
}

TEST_F(StartupDataTest, UndecodableCacheDeliversTheShippedCopyThenTheServers) {
  const QString universe = QStringLiteral("FinanceAppAPI/stock/index");
  // Set before start(), so that the request meets the hold and the size checked after login can
  // only be the shipped copy's.
  rest().setSwitch(universe, RestSwitch::held());
  writeCache("{\"msg\": not json");
  start();
  ASSERT_TRUE(waitForLogin());
  EXPECT_GT(state().stockListMaps.size(), 30000) << "the shipped copy, the server's being held back";
  // The request has to be held before it is released.
  ASSERT_TRUE(waitUntil([&] { return rest().heldCount(universe) == 1; }));
  rest().release(universe);
  const QByteArray expected = serverCopyAsCache();
  ASSERT_TRUE(waitUntil([&] { return cacheHolds(expected); }, kRoundTripBoundMs)) << "then the server's";
}

TEST_F(StartupDataTest, StoredLanguageSwitchesToEnglish) {
  // Both preferences must be stored before start(). The topic colour of 1 differs from the 2 that
  // a fresh profile ends with, which shows that start-up leaves a stored choice alone.
  SharedPrefs::setInt(PrefKeys::kLanguage, 1);
  SharedPrefs::setInt(PrefKeys::kTopicColor, 1);
  start();
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(Texts::localeName(), "en_US");
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kTopicColor, -1), 1);
}

TEST_F(StartupDataTest, FailingLoaderKeepsTheSplashUntilTheNextConnection) {
  rest().setSwitch("FinanceAppAPI/trade/queryMarkets", RestSwitch::failure("1", "行情维护中"));
  start();
  ASSERT_TRUE(waitUntil([&] { return toast.texts.contains("行情维护中"); }, kRoundTripBoundMs));
  // Waiting for the other loaders matters for the checks below: an empty route list proves nothing
  // while they are still running.
  ASSERT_TRUE(
      waitUntil([&] { return logic->state()->ratesLoaded && logic->state()->stocksLoaded; }, kRoundTripBoundMs));
  // Lets a navigation that is already queued happen, so that it would be seen in the route list.
  drainEvents();
  EXPECT_TRUE(routes->names().isEmpty());
  EXPECT_EQ(state().progress, 75);
  EXPECT_EQ(toast.texts.count("行情维护中"), 1);
  EXPECT_TRUE(logLines().contains("获取市场数据失败：行情维护中"));

  // The fault is lifted first, because the connectivity change is what makes the loader try again.
  rest().clearSwitch("FinanceAppAPI/trade/queryMarkets");
  connectivity.change({"ethernet"});
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(routes->names(), QStringList({"/login"}));
}

}  // namespace
