// The end of the application object, in a process of its own: the shared
// test main keeps one application alive for the whole run.
#include "router/controller_registry.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct Seen {
  bool closedWithApplication = false;
  bool deletedWithApplication = false;
};

class Probe final : public QDLogic {
 public:
  explicit Probe(Seen& seen) : seen_(seen), timer_(new QTimer(this)) { timer_->start(60000); }
  ~Probe() override { seen_.deletedWithApplication = QCoreApplication::instance() != nullptr; }
  void onClose() override { seen_.closedWithApplication = QCoreApplication::instance() != nullptr; }

 private:
  Seen& seen_;
  QTimer* timer_;
};

// A program that ends without closing its routes (or keeps a permanent
// controller) has its controllers closed and deleted while the application
// still exists, not by the static destructors after it.
TEST(ControllerRegistryAtExit, ControllersLeftRegisteredGoWhileTheApplicationExists) {
  Seen seen;
  {
    int argc = 1;
    char name[] = "tests_app_exit";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    ControllerRegistry::put(new Probe(seen));
    ASSERT_EQ(ControllerRegistry::count(), 1);
  }
  EXPECT_EQ(ControllerRegistry::count(), 0);
  EXPECT_TRUE(seen.closedWithApplication);
  EXPECT_TRUE(seen.deletedWithApplication);
}

}  // namespace
