/*
 * Drives SplashLogic through start-up with requests that the test answers by hand, and checks
 * progress, routes, toasts, log lines and stock maps. The scripted loaders only keep the callbacks
 * they are given, so nothing arrives until an answer method calls them. A stock reply then passes
 * through a worker and counts only once it is handed back, while login opens when stocks, markets
 * and rates are all in. The fixture swaps process-wide state such as preferences, database and
 * route stack for its own and undoes that in TearDown. The last tests do without the fixture and
 * compare worker-filed maps with maps built in place.
 */
#include "pages/splash/splash_logic.h"
#include "customers/customer_config_manager.h"
#include "pages/splash/services_config.h"
#include "pages/splash/universe_builder.h"
#include "pages/splash/universe_fixture.h"
#include "support/leftover_check.h"

#include "router/controller_registry.h"
#include "router/route_stack.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_connectivity.h"
#include "support/fakes/fake_toast.h"
#include "support/scoped_route_stack.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"
#include "utils/database/db_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

namespace {

using namespace UniverseFixture;

template <class T>
T record(const QJsonObject& json) {
  // An unreadable reply is reported with EXPECT and replaced by an empty record, because the
  // ASSERT macros return without a value and cannot be used in a function that answers one.
  std::optional<T> built = ApiForms::buildRecord<T>(json);
  EXPECT_TRUE(built.has_value()) << "fixture reply does not read";
  return built.value_or(T{});
}

// Start-up requests that answer only when the test says so.
struct ScriptedLoaders {
  template <class Reply, class Done = std::function<void(const Reply&)>>
  struct Pending {
    // Counts how often the loader was started. The callbacks are those of the latest start and
    // stay after use, so a test can deliver the same reply or failure twice.
    int calls = 0;
    Done done;
    std::function<void(const BaseResponse&)> failed;
  };
  // The stock callback takes its reply as an rvalue, so it has to be given a temporary or a moved
  // record.
  Pending<RespStockIndex, std::function<void(RespStockIndex&&)>> stocks;
  Pending<RespStockMarket> markets;
  Pending<RespRate> rates;
  Pending<RespRegisterEnumList> lists;

  // The lambdas hold this object's address, so it must outlive the SplashLogic using them and must
  // not move. They ignore the QObject they are given, so an answer also reaches a controller that
  // has been closed; dropping it is left to the logic.
  SplashLoaders loaders() {
    SplashLoaders l;
    l.stockIndex = [this](QObject*, auto done, auto failed) {
      ++stocks.calls, stocks.done = done, stocks.failed = failed;
    };
    l.markets = [this](QObject*, auto done, auto failed) {
      ++markets.calls, markets.done = done, markets.failed = failed;
    };
    l.rates = [this](QObject*, auto done, auto failed) { ++rates.calls, rates.done = done, rates.failed = failed; };
    l.registerEnum = [this](QObject*, auto done, auto failed) {
      ++lists.calls, lists.done = done, lists.failed = failed;
    };
    return l;
  }

  // Answers the universe and waits until a worker filed it and the maps were
  // handed over.
  void answerStocks(const SplashLogic& logic, const QString& name = "浦发银行") {
    // Needs an earlier getStockData: until then the callback is empty, and calling it throws
    // std::bad_function_call. The same holds for the other answer methods.
    stocks.done(record<RespStockIndex>(QJsonObject{
        {"msg", "ok"}, {"code", "0"}, {"data", QJsonArray{block(1, {stock("600000_XSHG", name, 3, "101")})}}}));
    EXPECT_TRUE(waitUntil([&] { return !logic.universePending(); })) << "the universe was never handed over";
  }
  void answerMarkets() {
    markets.done(record<RespStockMarket>(QJsonObject{
        {"code", "0"},
        {"data", QJsonArray{QJsonObject{{"id", 1}, {"name", "港股"}}, QJsonObject{{"id", "1"}, {"name", "again"}},
                            QJsonObject{{"id", 2}, {"name", "美股"}}}},
        {"msg", "ok"}}));
  }
  void answerRates() {
    // One rate name with two values, which lets a test see that the first, 7.8, is kept.
    rates.done(record<RespRate>(
        QJsonObject{{"code", "0"},
                    {"data", QJsonArray{QJsonObject{{"name", "RATE_USD_HKD_STOCK_BUY"}, {"value", "7.8"}},
                                        QJsonObject{{"name", "RATE_USD_HKD_STOCK_BUY"}, {"value", "9.9"}}}},
                    {"msg", "ok"}}));
  }
  void answerLists() {
    // An empty inner object is enough for a readable reply, so the lists count as present without
    // holding any entry.
    lists.done(record<RespRegisterEnumList>(
        QJsonObject{{"code", "0"}, {"msg", "ok"}, {"data", QJsonObject{{"data", QJsonObject{}}}}}));
  }
};

// A universe of a few thousand entries of every kind the filing tells
// apart: types and markets, listed and unlisted, indices, hot plates, codes
// repeated across blocks. The server's edition drops some codes, renames
// some and adds some.
RespStockIndex generatedUniverse(bool serverEdition) {
  // The remainders below have different periods, so that names, types, markets and states mix in
  // many combinations while each run produces the same data.
  static const char* const kMarkets[] = {"101", "102", "103", "104", "105", "106", "199"};
  static const QString kNames[] = {"浦发银行", "万科A", "騰訊控股", "Apex Bio Inc", "中芯国际", "重庆长江银行股份"};
  QJsonArray blockList;
  for (int b = 0; b < 3; ++b) {
    QJsonArray stocks, indices, hotPlates;
    for (int i = 0; i < 1500; ++i) {
      // The blocks cover 0 to 1499, 1000 to 2499 and 2000 to 3499, which makes 3500 different
      // numbers.
      const int n = b * 1000 + i;  // blocks overlap by 500 codes
      // A dropped code is still in the first edition, so filing both editions in turn shows what
      // becomes of entries the second one lacks.
      if (serverEdition && n % 97 == 0) continue;
      QString name = kNames[n % 6] + QString::number(n);
      if (serverEdition && n % 89 == 0) name += "新";
      // For n = 1000 this gives code 1000_X0, the name at index 4 followed by 1000, type 1, market
      // "199" and a last argument of 1, as 1000 leaves 10 when divided by 11.
      stocks.append(stock(QString("%1_X%2").arg(n).arg(n % 5), name, 1 + n % 4, kMarkets[n % 7], n % 11 == 0 ? 0 : 1));
      if (n % 40 == 0) indices.append(stock(QString("%1_IDX").arg(n), "指数" + QString::number(n), 3, "101", 0));
      // Uses the code of the stock just added, but with another name and no market, so one code
      // reaches the filing from two lists.
      if (n % 60 == 0) hotPlates.append(stock(QString("%1_X%2").arg(n).arg(n % 5), "板块", 3, ""));
    }
    // Adds NEW0 to NEW29, NEW100 to NEW129 and NEW200 to NEW229, 90 codes that the first edition
    // does not have.
    if (serverEdition)
      for (int i = 0; i < 30; ++i) stocks.append(stock(QString("NEW%1_XNAS").arg(b * 100 + i), "新股", 2, "106"));
    blockList.append(block(b + 1, stocks, indices, hotPlates));
  }
  return record<RespStockIndex>(QJsonObject{{"msg", "ok"}, {"code", "0"}, {"data", blockList}});
}

using UniverseMap = InsertionOrderedMap<StockRef> UniverseMaps::*;
// Pointers to members let one loop compare all these maps. A map missing from this list is not
// compared.
constexpr UniverseMap kUniverseMaps[] = {
    &UniverseMaps::stockListMaps,    &UniverseMaps::hkStockListMaps,   &UniverseMaps::hsStockListMaps,
    &UniverseMaps::hStockListMaps,   &UniverseMaps::sStockListMaps,    &UniverseMaps::usStockListMaps,
    &UniverseMaps::mStockListMaps,   &UniverseMaps::nyStockListMaps,   &UniverseMaps::naStockListMaps,
    &UniverseMaps::hotPlateListMaps, &UniverseMaps::stockIndexListMaps};

// Every map holds the same codes in the same order with records alike, and
// one record per code is shared by all maps holding it.
void expectSameMaps(const UniverseMaps& actual, const UniverseMaps& expected) {
  for (UniverseMap map : kUniverseMaps) {
    const InsertionOrderedMap<StockRef>& got = actual.*map;
    const InsertionOrderedMap<StockRef>& want = expected.*map;
    // Has to stop here on a difference, since the lookups below dereference the result for each
    // code in both maps.
    ASSERT_EQ(got.keys(), want.keys());
    for (const QString& code : want.keys()) {
      const StockInfo& a = **got.find(code);
      const StockInfo& b = **want.find(code);
      EXPECT_EQ(std::tie(a.name, a.innerCode, a.type, a.marketNo, a.state, a.entryKind, a.pinyinKey),
                std::tie(b.name, b.innerCode, b.type, b.marketNo, b.state, b.entryKind, b.pinyinKey))
          << code.toStdString();
      // Compares record identity, not content: is this map's record the very object that
      // stockListMaps holds? The answer only has to match the reference, so a code whose records
      // are separate there must be separate here too.
      const bool sharedWithAll = (actual.stockListMaps.value(code) == *got.find(code));
      const bool sharedInReference = (expected.stockListMaps.value(code).get() == (*want.find(code)).get());
      EXPECT_EQ(sharedWithAll, sharedInReference) << code.toStdString();
    }
  }
}

class SplashLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    ASSERT_TRUE(dir.isValid());
    SharedPrefs::useFile(dir.filePath("preferences.json"));
    FileHelpers::setLogFolder(dir.path());
    ServicesConfig::reset();
    database = std::make_unique<DBManager>(dir.filePath("client.db"), 1);
    // The instance is process-wide; the earlier one is kept so that TearDown can put it back.
    previousDatabase = DBManager::setInstance(database.get());
    routes.install();
    // Must be in place before onInit. The factory is static and captures this fixture, so TearDown
    // clears it before the fixture goes away.
    SplashLogic::setAnimationFactory([this](QObject* parent) {
      animation = SplashLogic::defaultAnimation(parent);
      animation->setDuration(60 * 60 * 1000);  // ends only when the test says so
      return animation.data();
    });
    logic = new SplashLogic(new SplashState(), scripted.loaders());
  }

  // The order matters: the controller goes first, while the route stack, database and log folder
  // it may use are still there. Pending file work is then awaited before the log folder is reset,
  // so that no late write misses the temporary folder.
  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    ControllerRegistry::clear();
    // Deleting null is harmless, so this also suits tests in which the controller is already gone.
    // If the registry only scheduled the deletion, Qt discards that event when the object is
    // destroyed.
    delete logic.data();
    routes.end();
    drainEvents();
    SplashLogic::setAnimationFactory({});
    DBManager::setInstance(previousDatabase);
    FileHelpers::waitForPending();
    FileHelpers::setLogFolder(QString());
    SharedPrefs::useFile(QString());
    ServicesConfig::reset();
  }

  // Starts the controller the way its route does, in an environment that
  // fetches no server list, then runs the start-up data step.
  void startWithoutServerList() {
    SharedPrefs::setInt(PrefKeys::kHomeEnvironment, 7);
    logic->onInit();
    ASSERT_TRUE(logic->configLoading());
    logic->initApplicationData();
    // The tests go on to answer stocks, markets and rates without another wait, so they rely on
    // those having been requested by the time the lists are.
    ASSERT_TRUE(waitUntil([&] { return scripted.lists.calls == 1; }));
  }

  QStringList logLines() {
    // Log lines may still be waiting to be written; reading at once could miss the last ones.
    FileHelpers::waitForPending();
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  SplashState& state() { return *logic->state(); }

  // Declared first and so destroyed last, after the database whose file lies in this folder.
  QTemporaryDir dir;
  std::unique_ptr<DBManager> database;
  DBManager* previousDatabase = nullptr;
  FakeConnectivity connectivity;
  FakeToast toast;
  ScopedRouteStack routes;
  ScriptedLoaders scripted;
  // The registry may delete the controller during a test; a QPointer then turns null where a plain
  // pointer would dangle.
  QPointer<SplashLogic> logic;
  QPointer<QVariantAnimation> animation;
};

TEST_F(SplashLogicTest, ProgressFollowsTheCountedLoadersInAnyOrder) {
  // The numbers index the answers below: 0 is stocks, 1 markets and 2 rates.
  const QList<QList<int>> orders = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2}, {1, 2, 0}};
  for (const QList<int>& order : orders) {
    RouteStack stack;
    RouteStack::install(&stack);
    ScriptedLoaders loaders;
    SplashLogic splash(new SplashState(), loaders.loaders());
    splash.getStockData();
    splash.getMarketData();
    splash.getRateData();
    const std::function<void()> answers[] = {[&] { loaders.answerStocks(splash); }, [&] { loaders.answerMarkets(); },
                                             [&] { loaders.answerRates(); }};
    QList<int> seen;
    for (int which : order) {
      answers[which]();
      seen << splash.state()->progress;
    }
    // The bar depends on how many of the three have arrived and not on which: 55 after one, 75
    // after two, 100 after all.
    EXPECT_EQ(seen, QList<int>({55, 75, 100}));
    EXPECT_EQ(stack.names(), QStringList({"/login"}));
    // The local stack dies at the end of this round, so the fixture's stack is installed again
    // first.
    RouteStack::install(&*routes);
  }
  drainEvents();
}

TEST_F(SplashLogicTest, SelectListsFirstShowTwentyFiveAndNeverCount) {
  logic->getRegisterEnum();
  scripted.answerLists();
  EXPECT_EQ(state().progress, 25);
  EXPECT_TRUE(state().registerEnumListInfo.has_value());
  EXPECT_TRUE(routes->names().isEmpty());
}

TEST_F(SplashLogicTest, FailedSelectListsToastOnceAndHoldUpNothing) {
  startWithoutServerList();
  scripted.lists.failed(BaseResponse::failure("字典服务不可用"));
  // The same failure delivered again must not add a second toast.
  scripted.lists.failed(BaseResponse::failure("字典服务不可用"));
  EXPECT_EQ(toast.texts, QStringList({"字典服务不可用"}));
  EXPECT_EQ(state().progress, 0) << "a failure moves no bar";
  EXPECT_TRUE(logic->failedLoaders().isEmpty());

  // Losing and regaining the connection is what restarts a failed counted loader, so this shows
  // that the lists are not among those.
  connectivity.change({"none"});
  connectivity.change({"ethernet"});
  EXPECT_EQ(scripted.lists.calls, 1) << "the lists are not run again";
  scripted.answerStocks(*logic);
  scripted.answerMarkets();
  scripted.answerRates();
  EXPECT_EQ(routes->names(), QStringList({"/login"}));
  EXPECT_FALSE(state().registerEnumListInfo.has_value());
}

TEST_F(SplashLogicTest, LoginOpensOnceThoughTheUniverseComesTwiceAndTheAnimationEndsLate) {
  startWithoutServerList();
  ASSERT_TRUE(animation);
  scripted.answerStocks(*logic);
  scripted.answerMarkets();
  scripted.answerRates();
  ASSERT_EQ(routes->names(), QStringList({"/login"}));
  EXPECT_FALSE(state().marketsLoaded) << "cleared when the login window opened";

  scripted.answerStocks(*logic, "浦发银行新");  // the server's copy after the stored one
  scripted.answerLists();
  // Moving to the end of the duration finishes the animation without waiting out its hour.
  animation->setCurrentTime(animation->duration());
  drainEvents();
  EXPECT_EQ(routes->names(), QStringList({"/login"}));
  EXPECT_EQ(state().stockListMaps.value("600000_XSHG")->name, "浦发银行");
  // First entry under a key stays: the market id 1 given as number and as text.
  EXPECT_EQ(state().marketMaps.keys(), QStringList({"1", "2"}));
  EXPECT_EQ(state().marketMaps.value("1").name, "港股");
  EXPECT_EQ(state().rateMaps.value("RATE_USD_HKD_STOCK_BUY").value, "7.8");
}

TEST_F(SplashLogicTest, AnimationEndingFirstShowsTwentyFive) {
  SharedPrefs::setInt(PrefKeys::kHomeEnvironment, 7);
  logic->onInit();
  ASSERT_TRUE(animation);
  EXPECT_EQ(animation->state(), QAbstractAnimation::Running);
  animation->setCurrentTime(animation->duration());
  drainEvents();
  EXPECT_EQ(state().progress, 25);
}

TEST_F(SplashLogicTest, StartUpDataAppliesLanguageThemeAndLogsItsSteps) {
  SharedPrefs::setInt(PrefKeys::kLanguage, 1);
  startWithoutServerList();
  EXPECT_EQ(Texts::localeName(), "en_US");
  // With -1 as the fallback, a missing value could not be mistaken for a stored theme.
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kTopicColor, -1), 2) << "an unset theme becomes dark";
  // Compares the whole log, so a step that is added, left out or moved fails here.
  EXPECT_EQ(logLines(),
            QStringList({"初始化应用程序", "更新语言环境", "更新主题配置", "初始化数据库", "调用接口初始缓存数据"}));
  EXPECT_EQ(scripted.stocks.calls, 1);
  EXPECT_EQ(scripted.markets.calls, 1);
  EXPECT_EQ(scripted.rates.calls, 1);
}

TEST_F(SplashLogicTest, StoredLightThemeAndChineseStay) {
  SharedPrefs::setInt(PrefKeys::kTopicColor, 1);
  startWithoutServerList();
  EXPECT_EQ(Texts::localeName(), "zh_CN");
  EXPECT_EQ(SharedPrefs::getInt(PrefKeys::kTopicColor, -1), 1);
}

TEST_F(SplashLogicTest, FailedLoaderToastsOnceLogsAndRunsAgainAtTheNextConnection) {
  startWithoutServerList();
  // With two of the three answered, the failed markets are all that keeps login from opening.
  scripted.answerStocks(*logic);
  scripted.answerRates();
  scripted.markets.failed(BaseResponse::failure("行情服务不可用"));
  EXPECT_EQ(toast.texts, QStringList({"行情服务不可用"}));
  EXPECT_TRUE(logLines().contains("获取市场数据失败：行情服务不可用"));
  EXPECT_TRUE(routes->names().isEmpty()) << "the splash stays";

  connectivity.change({"none"});
  EXPECT_EQ(scripted.markets.calls, 1);
  connectivity.change({"ethernet"});
  EXPECT_EQ(scripted.markets.calls, 2) << "only the failed loader runs again";
  EXPECT_EQ(scripted.stocks.calls, 1);
  EXPECT_EQ(scripted.rates.calls, 1);
  scripted.answerMarkets();
  EXPECT_EQ(routes->names(), QStringList({"/login"}));
  // A further change of connection must start nothing, since the markets succeeded on their second
  // run.
  connectivity.change({"wifi"});
  EXPECT_EQ(scripted.markets.calls, 2) << "nothing failed any more";
}

TEST_F(SplashLogicTest, DatabaseThatDoesNotOpenStopsOnTheSplash) {
  QFile blocker(dir.filePath("not_a_folder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The path leads through a plain file where a folder is needed, so the database file cannot be
  // created.
  DBManager broken(dir.filePath("not_a_folder/client.db"), 1);
  DBManager::setInstance(&broken);
  SharedPrefs::setInt(PrefKeys::kHomeEnvironment, 7);
  logic->onInit();
  logic->initApplicationData();
  ASSERT_TRUE(waitUntil([&] { return !toast.texts.isEmpty(); }));
  // The data requests come after the database step, so none may have started when that step fails.
  EXPECT_EQ(scripted.stocks.calls, 0);
  const QStringList lines = logLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
    return l.startsWith("初始化数据库失败：");
  })) << lines.join('|').toStdString();
  EXPECT_FALSE(lines.contains("调用接口初始缓存数据"));
  // The broken database is a local and is destroyed before TearDown runs, so the instance must not
  // point at it any longer.
  DBManager::setInstance(database.get());
}

TEST_F(SplashLogicTest, DeliveriesAfterCloseAreDropped) {
  SharedPrefs::setInt(PrefKeys::kHomeEnvironment, 7);
  logic->getMarketData();
  ControllerRegistry::put(logic.data());
  // Closes the controller but leaves its deletion to a posted event, which is why its state can
  // still be read below.
  ControllerRegistry::clear();
  scripted.answerMarkets();
  EXPECT_EQ(state().progress, 0);
  // Runs the posted deletions right here; asking for DeferredDelete by type delivers them without
  // a return to the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(logic);
}

}  // namespace

namespace {

// The maps a worker files and hands over are those the same deliveries make
// when filed in place, whether the second delivery comes after the first was
// handed over or while it is still being filed.
TEST(SplashUniverseHandOver, HandedOverMapsEqualThoseFiledInPlace) {
  UniverseMaps reference;
  UniverseBuilder::build(reference, generatedUniverse(false).data);
  UniverseBuilder::build(reference, generatedUniverse(true).data);
  // Keeps the comparison from passing on empty or tiny maps; the first edition alone brings 3500
  // stock codes.
  ASSERT_GT(reference.stockListMaps.size(), 3000);

  for (const bool waitBetween : {true, false}) {
    SCOPED_TRACE(waitBetween ? "one after the other" : "the second while the first is filed");
    ScriptedLoaders loaders;
    SplashLogic splash(new SplashState(), loaders.loaders());
    splash.getStockData();
    loaders.stocks.done(generatedUniverse(false));
    EXPECT_FALSE(splash.state()->stocksLoaded) << "filed on a worker, never inside the delivery";
    if (waitBetween) {
      ASSERT_TRUE(waitUntil([&] { return !splash.universePending(); }));
    }
    // Without the wait, this delivery arrives while the first is still pending, and both must be
    // filed, in order, to match the reference.
    loaders.stocks.done(generatedUniverse(true));
    ASSERT_TRUE(waitUntil([&] { return !splash.universePending(); }));
    EXPECT_TRUE(splash.state()->stocksLoaded);
    expectSameMaps(*splash.state(), reference);
  }
}

TEST(SplashUniverseHandOver, ControllerGoneWhileFilingGetsNothingAndNothingBreaks) {
  CustomerConfigManager::init();  // closing a registered controller reads it
  ScriptedLoaders loaders;
  auto* splash = new SplashLogic(new SplashState(), loaders.loaders());
  splash->getStockData();
  loaders.stocks.done(generatedUniverse(false));
  // Makes sure the deletion below falls while the universe is still on its way.
  ASSERT_TRUE(splash->universePending());
  delete splash;
  // Lets the worker finish first; draining the events afterwards delivers whatever it posted for
  // the deleted controller.
  ASSERT_TRUE(BackgroundJob::waitForPending(30000));
  drainEvents();

  // A closed controller drops the hand-over as well. Registered without its
  // start step, which would fetch the server list over the network.
  class Unstarted : public SplashLogic {
   public:
    using SplashLogic::SplashLogic;
    void onInit() override {}
  };
  QPointer<SplashLogic> closing = new Unstarted(new SplashState(), loaders.loaders());
  closing->getStockData();
  loaders.stocks.done(generatedUniverse(false));
  ControllerRegistry::put(closing.data());
  ControllerRegistry::clear();
  ASSERT_TRUE(BackgroundJob::waitForPending(30000));
  // Delivers only the queued calls addressed to the application object. The controller's posted
  // deletion stays in the queue, so its state can be checked after the hand-over had its chance.
  QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
  ASSERT_TRUE(closing) << "closed, not yet deleted";
  EXPECT_TRUE(closing->state()->stockListMaps.isEmpty());
  EXPECT_FALSE(closing->state()->stocksLoaded);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(closing);
}

}  // namespace
