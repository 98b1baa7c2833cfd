#pragma once

#include "customers/customer_config_manager.h"
#include "pages/splash/splash_logic.h"
#include "router/controller_registry.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_connectivity.h"

#include <QStringList>

// A splash that stays where it is: no connection ever comes and no animation
// runs, so a test that opens the window sees the splash and nothing fetched.
// On destruction every controller the test registered is closed.
class QuietSplash {
 public:
  QuietSplash() {
    CustomerConfigManager::init();
    connectivity.current = QStringList{"none"};
    SplashLogic::setAnimationFactory([](QObject*) { return nullptr; });
  }
  ~QuietSplash() {
    SplashLogic::setAnimationFactory({});
    ControllerRegistry::clear();
    drainEvents();
  }
  QuietSplash(const QuietSplash&) = delete;
  QuietSplash& operator=(const QuietSplash&) = delete;

  FakeConnectivity connectivity;
};
