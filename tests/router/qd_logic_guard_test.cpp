#include "router/qd_logic.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A controller whose close may start outside the registry, as tests do.
class GuardedLogic : public QDLogic {
 public:
  void onClose() override { beginClose(); }
  using QDLogic::bound;
  int steps = 0;
  int lastArgument = 0;
};

// A delivery wrapped by bound() and input forwarded by forward() run while
// the controller is open, and are dropped once its close began or it is gone.
TEST(QDLogicGuardTest, DeliveriesAndInputStopWithTheClose) {
  enum class End { Close, Delete };
  for (End end : {End::Close, End::Delete}) {
    auto logic = std::make_unique<GuardedLogic>();
    std::function<void(int)> reply = logic->bound([l = logic.get()](int value) { l->lastArgument = value; });
    std::function<void()> tap = QDLogic::forward(logic.get(), [](GuardedLogic* l) { ++l->steps; });
    reply(4);
    tap();
    EXPECT_EQ(logic->lastArgument, 4);
    EXPECT_EQ(logic->steps, 1);

    GuardedLogic* seen = logic.get();
    if (end == End::Close) {
      logic->onClose();
      reply(5);
      tap();
      EXPECT_EQ(seen->lastArgument, 4) << "a late reply reached a closing controller";
      EXPECT_EQ(seen->steps, 1) << "input reached a closing controller";
    } else {
      logic.reset();
      reply(5);  // must not touch the deleted controller
      tap();
    }
  }
}

TEST(QDLogicGuardTest, ForwardPassesOnlyTheArgumentsTheStepTakes) {
  GuardedLogic logic;
  QPushButton button;
  button.setCheckable(true);
  // clicked(bool) into a step that takes no argument, toggled(bool) into one that does.
  QObject::connect(&button, &QPushButton::clicked, &logic,
                   QDLogic::forward(&logic, [](GuardedLogic* l) { ++l->steps; }));
  QObject::connect(&button, &QPushButton::toggled, &logic,
                   QDLogic::forward(&logic, [](GuardedLogic* l, bool on) { l->lastArgument = on ? 1 : -1; }));
  button.click();
  EXPECT_EQ(logic.steps, 1);
  EXPECT_EQ(logic.lastArgument, 1);

  std::function<void()> none = QDLogic::forward<GuardedLogic>(nullptr, [](GuardedLogic* l) { ++l->steps; });
  none();  // no controller: nothing happens
}

}  // namespace
