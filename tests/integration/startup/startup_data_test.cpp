#include "integration/startup/startup_fixture.h"

#include "services/bean/market/resp_stock_index.h"
#include "universe/universe_generator.h"

#include <QFile>
#include <QFileInfo>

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
    if (QFileInfo(FileUtil::cacheFilePath()).size() != expected.size()) return false;
    QFile file(FileUtil::cacheFilePath());
    return file.open(QIODevice::ReadOnly) && file.readAll() == expected;
  }
  void writeCache(const QByteArray& bytes) {
    QFile file(FileUtil::cacheFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QString nameOf(const QString& innerCode) {
    const StockRef* stock = state().stockListMaps.find(innerCode);
    return stock ? (*stock)->name : QString();
  }
  // The server's reply as the client writes it back.
  static QByteArray serverCopyAsCache() {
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
  for (const QString& code : UniverseGenerator::addedCodes())
    EXPECT_TRUE(state().stockListMaps.contains(code)) << "a new code shows at once: " << code.toStdString();
  for (const QString& code : UniverseGenerator::removedCodes())
    EXPECT_TRUE(state().stockListMaps.contains(code)) << "a dropped code stays for the run";
  const QString renamed = UniverseGenerator::renamedCodes().first();
  EXPECT_NE(nameOf(renamed), UniverseGenerator::renamedNames().first()) << "the new name shows at the next start";
  EXPECT_EQ(state().stockIndexListMaps.value("000001_XSHG")->entryKind, 2);
  EXPECT_FALSE(state().stockListMaps.value("600000_XSHG")->pinyinKey.isEmpty());

  EXPECT_FALSE(state().marketMaps.isEmpty());
  EXPECT_TRUE(state().rateMaps.contains("RATE_CNH_HKD_STOCK_BUY"));
  ASSERT_TRUE(waitUntil([&] { return state().registerEnumListInfo.has_value(); }));
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kTopicColor, -1), 2);
  EXPECT_EQ(Texts::localeName(), "zh_CN");
  EXPECT_EQ(routes.names(), QStringList({"/login"}));
}

TEST_F(StartupDataTest, NextStartReadsTheRewrittenCache) {
  writeCache(UniverseGenerator::replyJson(Edition::Server));
  start();
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(nameOf(UniverseGenerator::renamedCodes().first()), UniverseGenerator::renamedNames().first());
}

TEST_F(StartupDataTest, UndecodableCacheDeliversTheShippedCopyThenTheServers) {
  writeCache("{\"msg\": not json");
  start();
  ASSERT_TRUE(waitForLogin());
  EXPECT_NE(nameOf(UniverseGenerator::renamedCodes().first()), UniverseGenerator::renamedNames().first())
      << "the shipped copy came first";
  const QByteArray expected = serverCopyAsCache();
  ASSERT_TRUE(waitUntil([&] { return cacheHolds(expected); }, kRoundTripBoundMs));
  for (const QString& code : UniverseGenerator::addedCodes())
    EXPECT_TRUE(waitUntil([&] { return state().stockListMaps.contains(code); }, kRoundTripBoundMs))
        << "then the server's";
}

TEST_F(StartupDataTest, StoredLanguageSwitchesToEnglish) {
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
  ASSERT_TRUE(
      waitUntil([&] { return logic->state()->ratesLoaded && logic->state()->stocksLoaded; }, kRoundTripBoundMs));
  drainEvents();
  EXPECT_TRUE(routes.names().isEmpty());
  EXPECT_EQ(state().progress, 75);
  EXPECT_EQ(toast.texts.count("行情维护中"), 1);
  EXPECT_TRUE(logLines().contains("获取市场数据失败：行情维护中"));

  rest().clearSwitch("FinanceAppAPI/trade/queryMarkets");
  connectivity.change({"ethernet"});
  ASSERT_TRUE(waitForLogin());
  EXPECT_EQ(routes.names(), QStringList({"/login"}));
}

}  // namespace
