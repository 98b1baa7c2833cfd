/*
 * Gives start-up tests a splash controller wired to local servers and a throwaway profile. SetUp()
 * redirects process-wide settings, a test then prepares preferences, cache or server switches, and
 * start() creates the controller that the waits and state() look at. TearDown() lets queued work
 * finish and puts the settings back, since they would otherwise carry over into the next test in
 * the process.
 */
#pragma once

#include "config_server/config_server.h"
#include "integration/server_universe_mark.h"
#include "rest/rest_core.h"
#include "support/broker_fixture.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "support/fakes/fake_connectivity.h"
#include "support/fakes/fake_toast.h"
#include "support/leftover_check.h"
#include "support/queued_work.h"
#include "support/scoped_route_stack.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "pages/splash/services_config.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "router/route_stack.h"
#include "services/api/common_api.h"
#include "utils/common/file_helpers.h"
#include "utils/common/file_util.h"
#include "utils/database/db_manager.h"
#include "utils/http/http_console.h"
#include "utils/http/http_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <memory>

// The real start-up against the in-process local broker: the production
// configuration servers and the fixed QA and development ones point at the
// broker's listeners, the profile (preferences, log, documents, database)
// lives in a fresh folder, connectivity and toasts are recording fakes and
// the splash animation never ends by itself. `start()` registers the splash
// controller as its route would.
class StartupFixture : public BrokerFixture {
 protected:
  void SetUp() override {
    // The base comes first, as baseUrl() below needs the running broker.
    BrokerFixture::SetUp();
    ASSERT_TRUE(broker_);
    ASSERT_TRUE(profile.isValid());
    CustomerConfigManager::init();
    SharedPrefs::useFile(profile.filePath("preferences.json"));
    FileHelpers::setLogFolder(profile.path());
    QDir(profile.path()).mkpath("documents");
    FileUtil::setDocumentsFolder(profile.filePath("documents"));
    database = std::make_unique<DBManager>(profile.filePath("client.db"), 1);
    // The instance in place before is kept, so that TearDown() can restore it before `database` is
    // destroyed.
    previousDatabase = DBManager::setInstance(database.get());
    // Clears what an earlier test left before this broker's addresses go in.
    ServicesConfig::reset();
    ServicesConfig::setProductionServers(baseUrl(ServerKind::ConfigProduction),
                                         baseUrl(ServerKind::ConfigProductionFallback));
    CommonApi::setFixedConfigServers(baseUrl(ServerKind::ConfigQa), baseUrl(ServerKind::ConfigDevelopment));
    ServerAddresses::set(ServerAddresses());
    HttpManager::getInstance()->resetOptions();
    HttpManager::getInstance()->setTimeouts(kRoundTripBoundMs, kRoundTripBoundMs);
    HttpConsole::setEnabled(true);
    HttpConsole::setSink([this](const QString& line) { httpConsole << line; });
    routes.install();
    SplashLogic::setAnimationFactory([this](QObject* parent) {
      animation = SplashLogic::defaultAnimation(parent);
      // 60 * 60 * 1000 ms is one hour, far longer than a test waits.
      animation->setDuration(60 * 60 * 1000);
      return animation.data();
    });
  }

  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    ControllerRegistry::clear();
    routes.end();
    drainEvents();
    // The factory and the sink below capture this fixture, so they must be gone before it is
    // destroyed.
    SplashLogic::setAnimationFactory({});
    HttpConsole::setSink({});
    HttpManager::getInstance()->resetOptions();
    DBManager::setInstance(previousDatabase);
    // Queued universe decoding, log lines and cache writes would make the
    // deleted folder again.
    EXPECT_TRUE(waitForQueuedWork(kRoundTripBoundMs));
    // The paths are reset after the wait, so that queued writes finish while this test's folder is
    // still the one in use.
    FileHelpers::setLogFolder(QString());
    FileUtil::setDocumentsFolder(QString());
    SharedPrefs::useFile(QString());
    ServicesConfig::reset();
    ServerAddresses::set(ServerAddresses());
    Texts::clearLocale();
    // The base goes last, which keeps the broker there while queued work finishes.
    BrokerFixture::TearDown();
  }

  // Call it once the test has set its preferences, cache and switches. The stock index loader is
  // wrapped so that `serverUniverseIn` is set when the server's copy comes in; the other loaders
  // stay as they are.
  void start() {
    SplashLoaders loaders = SplashLoaders::real();
    loaders.stockIndex = markServerUniverse(loaders.stockIndex, broker(), &serverUniverseIn);
    ControllerRegistry::put(new SplashLogic(new SplashState(), loaders));
    logic = ControllerRegistry::find<SplashLogic>();
  }

  bool waitForLogin(int timeoutMs = kRoundTripBoundMs) {
    // False when the time runs out, so callers assert on it.
    return waitUntil([&] { return routes->current() == "/login"; }, timeoutMs);
  }

  // Counts the requests that one configuration listener recorded for the configuration path,
  // whatever their outcome.
  int configGets(ServerKind server) const {
    return int(broker_->recorder().requestsTo(server, ConfigServer::path()).size());
  }
  int allConfigGets() const {
    int n = 0;
    for (ServerKind kind : kConfigServerKinds) n += configGets(kind);
    return n;
  }
  ConfigServer& configServers() { return ConfigServer::of(broker()); }
  RestCore& rest() { return RestCore::of(broker()); }

  QStringList logLines() const {
    // Log lines are written from a queue, so the file is complete only after this wait. A log that
    // cannot be opened gives an empty list.
    FileHelpers::waitForPending();
    QFile file(FileHelpers::logFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  // Valid only after start() and while the controller lives, as `logic` is null otherwise.
  SplashState& state() { return *logic->state(); }

  // Declared before `database`, so it is destroyed after it: the folder is removed once the
  // database object inside it is gone.
  QTemporaryDir profile;
  std::unique_ptr<DBManager> database;
  // Not owned, just held for TearDown().
  DBManager* previousDatabase = nullptr;
  FakeConnectivity connectivity;
  FakeToast toast;
  ConsoleCapture console;
  QStringList httpConsole;
  ScopedRouteStack routes;
  // Becomes null by itself when the controller is deleted, as does `animation` below.
  QPointer<SplashLogic> logic;
  QPointer<QVariantAnimation> animation;
  bool serverUniverseIn = false;
};
