#include "router/route_stack.h"
#include "customers/customer_config_manager.h"
#include "router/controller_registry.h"
#include "router/qd_router.h"

#include "pages/login/login_logic.h"
#include "pages/main/main_logic.h"
#include "pages/main/main_page.h"
#include "pages/optional/optional_logic.h"
#include "pages/splash/splash_logic.h"
#include "pages/stock/stock_logic.h"
#include "support/database_replies.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_connectivity.h"
#include "support/scoped_route_stack.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A controller that counts its start and close steps.
class CountingLogic : public QDLogic {
 public:
  explicit CountingLogic(int* closes) : closes_(closes) {}
  void onInit() override { ++inits; }
  void onClose() override { ++*closes_; }
  int inits = 0;

 private:
  int* closes_;
};

class RouteStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    // The splash waits for a connection that never comes, without animation.
    connectivity.current = QStringList{"none"};
    SplashLogic::setAnimationFactory([](QObject*) { return nullptr; });
    routes.install();
  }
  void TearDown() override {
    routes.end();
    SplashLogic::setAnimationFactory({});
    ControllerRegistry::clear();
    // The closed controllers' database reads (the stored user and trade
    // account) may still wait on the worker on a loaded machine.
    EXPECT_TRUE(waitForDatabaseReplies(60000));
  }

  FakeConnectivity connectivity;
  ScopedRouteStack routes;
};

TEST(QDRouter, EightRoutesInTheirFixedOrder) {
  QStringList names;
  for (const RouteRecord& route : QDRouter::getPages()) names << route.name;
  EXPECT_EQ(names, QStringList({"/", "/login", "/main", "/market", "/optional", "/trade", "/stock", "/mine"}));
}

TEST_F(RouteStackTest, EveryPageRegistersItsControllerType) {
  for (const RouteRecord& route : QDRouter::getPages()) {
    ASSERT_TRUE(routes->push(route.name)) << route.name.toStdString();
    // The main window builds its pages over the next turns: all of them now.
    if (auto* main = qobject_cast<MainPage*>(routes->currentPage())) {
      for (int i = MainState::kMarket; i <= MainState::kMessage; ++i) ASSERT_TRUE(main->page(i));
    }
  }
  EXPECT_TRUE(ControllerRegistry::isRegistered<SplashLogic>());
  EXPECT_TRUE(ControllerRegistry::isRegistered<LoginLogic>());
  EXPECT_TRUE(ControllerRegistry::isRegistered<MainLogic>());
  ASSERT_TRUE(ControllerRegistry::isRegistered<StockLogic>());
  EXPECT_EQ(ControllerRegistry::find<StockLogic>()->optionalLogic(), ControllerRegistry::find<OptionalLogic>())
      << "the stock page reads the registered watchlist controller";
  EXPECT_EQ(ControllerRegistry::count(), 11) << "eight routes, the message centre the main window hosts and the mine "
                                                "page's account overview and financing application";
}

TEST_F(RouteStackTest, SignInAndSignOutKeepTheSplashUnderneath) {
  ASSERT_TRUE(routes->push("/"));
  SplashLogic* splash = ControllerRegistry::find<SplashLogic>();
  ASSERT_NE(splash, nullptr);

  ASSERT_TRUE(routes->push("/login"));
  QPointer<LoginLogic> login = ControllerRegistry::find<LoginLogic>();
  ASSERT_TRUE(login);
  EXPECT_EQ(routes->current(), "/login");

  // The login window replaces itself by the main window.
  ASSERT_TRUE(routes->replace("/main"));
  EXPECT_EQ(routes->names(), QStringList({"/", "/main"}));
  EXPECT_FALSE(ControllerRegistry::isRegistered<LoginLogic>()) << "its route left the stack";
  EXPECT_TRUE(login->isClosed());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(login) << "deleted once closed";

  // Signing out replaces the main window by the login window.
  ASSERT_TRUE(routes->replace("/login"));
  EXPECT_EQ(routes->names(), QStringList({"/", "/login"}));
  EXPECT_FALSE(ControllerRegistry::isRegistered<MainLogic>());
  EXPECT_EQ(ControllerRegistry::find<SplashLogic>(), splash) << "the splash lives for the whole session";
}

TEST_F(RouteStackTest, UnknownRouteChangesNothing) {
  ASSERT_TRUE(routes->push("/"));
  EXPECT_FALSE(routes->push("/nowhere"));
  EXPECT_FALSE(routes->replace("/nowhere"));
  EXPECT_EQ(routes->names(), QStringList({"/"}));
  EXPECT_FALSE(routes->pop()) << "the last route stays";
}

TEST(ControllerRegistry, OwnedControllersCloseWithTheirRouteOthersStay) {
  CustomerConfigManager::init();  // the sign-in controller reads it when built
  int closes = 0;
  auto* permanent = ControllerRegistry::put(new CountingLogic(&closes));
  EXPECT_EQ(permanent->inits, 1);
  {
    ControllerRegistry::OwnerScope scope(42);
    ControllerRegistry::put(new LoginLogic());
  }
  ControllerRegistry::closeOwnedBy(42);
  EXPECT_FALSE(ControllerRegistry::isRegistered<LoginLogic>());
  EXPECT_EQ(ControllerRegistry::find<CountingLogic>(), permanent);
  EXPECT_EQ(closes, 0);

  // A second controller of one type replaces the first, which closes.
  auto* second = ControllerRegistry::put(new CountingLogic(&closes));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(ControllerRegistry::find<CountingLogic>(), second);
  ControllerRegistry::clear();
  EXPECT_EQ(closes, 2);
  EXPECT_EQ(ControllerRegistry::count(), 0);
  drainEvents();
}

// A program that runs no event loop (the benchmarks) still holds what it
// closed: the registry has forgotten it, the live count has not.
TEST(ControllerRegistry, ClosedControllersStayLiveUntilTheirDeleteRuns) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // what the tests before closed
  const int before = ControllerRegistry::liveCount();
  int closes = 0;
  QPointer<CountingLogic> logic;
  {
    ControllerRegistry::OwnerScope scope(43);
    logic = ControllerRegistry::put(new CountingLogic(&closes));
  }
  ControllerRegistry::closeOwnedBy(43);
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(ControllerRegistry::isRegistered<CountingLogic>());
  EXPECT_TRUE(logic) << "deleted later, from the event loop";
  EXPECT_EQ(ControllerRegistry::liveCount(), before + 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(logic);
  EXPECT_EQ(ControllerRegistry::liveCount(), before);
}

}  // namespace
