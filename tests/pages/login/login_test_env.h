#pragma once

#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/fake_url_launcher.h"
#include "support/fakes/fake_window_frame.h"
#include "support/leftover_check.h"

#include "common/server_addresses.h"
#include "customers/customer_config_manager.h"
#include "router/controller_registry.h"
#include "utils/database/db_manager.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"
#include "utils/translation/texts.h"

#include <QTemporaryDir>

#include <memory>

// A sign-in window's surroundings without a server: a fresh preference store
// and database, Chinese texts, and recording fakes for the toast, the loading
// overlay, the navigator, the window frame, the browser and the clock. No
// REST address is set, so a request that slips through fails (and shows).
class LoginTestEnv {
 public:
  LoginTestEnv() {
    CustomerConfigManager::init();
    Texts::setLocale(QStringLiteral("zh_CN"));
    SharedPrefs::useFile(profile.filePath(QStringLiteral("preferences.json")));
    database = std::make_unique<DBManager>(profile.filePath(QStringLiteral("client.db")), 1);
    previousDatabase = DBManager::setInstance(database.get());
  }
  ~LoginTestEnv() {
    LeftoverCheck::expectNoDatabaseReplyOnItsWay();
    ControllerRegistry::clear();
    drainEvents();
    DBManager::setInstance(previousDatabase);
    SharedPrefs::useFile(QString());
    Texts::clearLocale();
  }
  LoginTestEnv(const LoginTestEnv&) = delete;
  LoginTestEnv& operator=(const LoginTestEnv&) = delete;

  static void setPref(const char* key, const QString& value) { SharedPrefs::setString(QLatin1String(key), value); }

  QTemporaryDir profile;
  std::unique_ptr<DBManager> database;
  DBManager* previousDatabase = nullptr;
  FakeToast toast;
  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  FakeWindowFrame frame;
  FakeUrlLauncher browser;
  FakeClock clock;
};
