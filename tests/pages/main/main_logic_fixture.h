/*
 * Gives a main-window test a real MainLogic whose surroundings are replaced: sockets and dialogs
 * append to string lists, and preferences and database live in a temporary directory. SetUp
 * prepares the stores and the locale first and makes the controller last; TearDown removes the
 * controller first, so it does not outlive what it uses. Database work is asynchronous, so a test
 * that starts some calls settleDatabase before it looks at the outcome.
 */
#pragma once

#include "customers/customer_config_manager.h"
#include "pages/main/fake_screen_info.h"
#include "pages/main/main_logic.h"
#include "router/controller_registry.h"
#include "services/bean/login/resp_email_login.h"
#include "support/database_answer.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_connectivity.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/fake_window_frame.h"
#include "support/leftover_check.h"
#include "utils/database/db_manager.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

// A main-window controller over recording sockets and dialogs, a fresh
// preference store and database, and splash tables the test fills. The
// controller is registered without its start step (tests call the steps
// they exercise).
class MainLogicFixture : public ::testing::Test {
 protected:
  // Registered under MainLogic, but its start step does nothing.
  class QuietMainLogic : public MainLogic {
   public:
    using MainLogic::MainLogic;
    void onInit() override {}
  };

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    SharedPrefs::useFile(dir.filePath(QStringLiteral("prefs.json")));
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    database = std::make_unique<DBManager>(dir.filePath(QStringLiteral("database/Test.db")), 1);
    // Installed before the controller is made, so that work it starts through the instance lands
    // in this database.
    previousDatabase = DBManager::setInstance(database.get());
    logic =
        ControllerRegistry::put<MainLogic>(new QuietMainLogic(new MainState(), recordingSockets(), recordingDialogs()));
    // The controller gets a pointer to the fixture's tables, so entries a test adds later are seen
    // as well.
    logic->setSplashState(&splash);
    state = logic->state();
  }

  void TearDown() override {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    ControllerRegistry::clear();
    drainEvents();
    // The instance is switched back before the database is destroyed; in the other order it would
    // point to a dead object for a while.
    DBManager::setInstance(previousDatabase);
    database.reset();
    drainEvents();
    SharedPrefs::useFile(QString());
    Texts::clearLocale();
  }

  // Calls land in one list, so a test can check their order across different functions, such as a
  // delete before an add.
  MainSockets recordingSockets() {
    MainSockets s;
    s.quoteDisconnect = [this] { sockets << QStringLiteral("quote:disconnect"); };
    s.quoteReconnect = [this] { sockets << QStringLiteral("quote:reconnect"); };
    s.tradeClose = [this] { sockets << QStringLiteral("trade:close"); };
    s.tradeReconnect = [this] { sockets << QStringLiteral("trade:reconnect"); };
    s.bindAllRoutingKeys = [this] { sockets << QStringLiteral("bind"); };
    s.deleteAllPositionRoutingKeys = [this] { sockets << QStringLiteral("positions:delete"); };
    s.addPositionRoutingKey = [this](const QStringList& codes) {
      sockets << QStringLiteral("positions:add:") + codes.join(QLatin1Char(','));
    };
    // Read at the time of the call, so a test can flip socketsDown halfway.
    s.connectionsDown = [this] { return socketsDown; };
    return s;
  }

  MainDialogs recordingDialogs() {
    MainDialogs d;
    d.openSetting = [this] { dialogs << QStringLiteral("setting"); };
    d.openQuickTrade = [this] { dialogs << QStringLiteral("quickTrade"); };
    d.openFinanceRemind = [this](const QString& date, qint64 applyId) {
      dialogs << QStringLiteral("financeRemind:%1:%2").arg(date).arg(applyId);
    };
    d.closeTopDialogs = [this](int max) {
      dialogs << QStringLiteral("close:%1").arg(max);
      return 0;
    };
    d.dismissPopup = [this] { dialogs << QStringLiteral("dismissPopup"); };
    return d;
  }

  // Stores a signed-in user whose securities account has `status` ("1"
  // logged in, "2" opened, "0" not opened; empty: no securities account).
  void storeUser(const QString& status, qint64 organUserType = 0) {
    QJsonArray accounts;
    if (!status.isEmpty())
      accounts.append(
          QJsonObject{{"accountType", "3"}, {"status", status}, {"accountNo", "T100"}, {"statusStr", "ok"}});
    const QJsonObject data{
        {"token", "main-token"},          {"userId", 42}, {"mail", "u@seldra.local"}, {"mobile", "61234567"},
        {"organUserType", organUserType}, {"state", 0},   {"list", accounts}};
    // The user goes through the login reply's parser, so the JSON above must keep a shape it
    // accepts. An ASSERT that fails here leaves this helper, not the calling test.
    const auto reply = RespEmailLogin::fromJson(QJsonObject{{"code", 0}, {"msg", "ok"}, {"data", data}});
    ASSERT_TRUE(reply.has_value());
    const auto saved = databaseAnswer<qint64>([&](QObject* c, auto done) { database->saveUser(*reply, c, done); });
    ASSERT_TRUE(saved.has_value());
    ASSERT_GT(saved->value, 0);
  }

  void storeTradeAccount(const DBUserTradeAccount& account) {
    ASSERT_TRUE(databaseAnswer<qint64>([&](QObject* c, auto done) { database->saveTradeAccount(account, c, done); }));
  }

  // Every database job queued so far has answered and its delivery ran.
  void settleDatabase() {
    // The answer itself does not matter: the query stands behind the earlier jobs, so its arrival
    // shows they are through.
    ASSERT_TRUE(databaseAnswer<bool>([&](QObject* c, auto done) { database->isStockLogin(c, done); }));
    drainEvents();
  }

  // An index entry of the universe, shared with the index bar.
  StockRef addIndex(const QString& innerCode, const QString& name) {
    // The short code is the part before the underscore: "000001_XSHG" gives "000001". Both maps
    // hold the same object, so a change made through one shows in the other.
    auto stock = std::make_shared<StockInfo>(innerCode.section(QLatin1Char('_'), 0, 0), 1, innerCode,
                                             QStringLiteral("101"), name, 3);
    splash.stockIndexListMaps.putIfAbsent(innerCode, stock);
    splash.stockListMaps.putIfAbsent(innerCode, stock);
    return stock;
  }

  void setRate(const QString& name, const QString& value) { splash.rateMaps.putIfAbsent(name, RateInfo{name, value}); }

  QTemporaryDir dir;
  QObject context;
  std::unique_ptr<DBManager> database;
  DBManager* previousDatabase = nullptr;
  FakeClock clock;
  FakeConnectivity connectivity;
  FakeToast toast;
  FakeWindowFrame frame;
  // FakeScreenInfo installs itself when constructed, thus before SetUp runs, and puts the former
  // one back after TearDown.
  FakeScreenInfo screen;
  SplashState splash;
  QStringList sockets;
  // What the recording sockets answer: a connection the session opened is down.
  bool socketsDown = false;
  QStringList dialogs;
  // Both pointers are borrowed and must not be used once TearDown has cleared the registry.
  MainLogic* logic = nullptr;
  MainState* state = nullptr;
};
