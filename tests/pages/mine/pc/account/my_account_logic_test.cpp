/*
 * Checks which account actions lead to a dialog, a notice or nothing. The controller gets its
 * dialogs as functions in AccountOpeners, and here they just add their name to `opened`, so the
 * order of presses can be compared. The user's kind is read from a MainState the fixture owns, and
 * the frozen check is answered by the fixture too. Everything is answered within the call, so no
 * test waits.
 */
#include "pages/mine/pc/account/my_account_logic.h"
#include "pages/main/main_state.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/fake_url_launcher.h"
#include "support/scoped_customer_config.h"

#include <QStringList>

#include <gtest/gtest.h>

class MyAccountLogicTest : public ::testing::Test {
 protected:
  // A controller whose dialogs only note that they opened; the frozen check
  // answers `frozen`.
  std::unique_ptr<MyAccountLogic> makeLogic() {
    // The functions capture the fixture, so a controller made here must not outlive the test that
    // holds it.
    AccountOpeners o;
    o.deposit = [this] { opened << QStringLiteral("deposit"); };
    o.cash = [this] { opened << QStringLiteral("cash"); };
    o.hh = [this] { opened << QStringLiteral("hh"); };
    o.transfer = [this] { opened << QStringLiteral("transfer"); };
    o.statement = [this] { opened << QStringLiteral("statement"); };
    o.todayRate = [this] { opened << QStringLiteral("todayRate"); };
    o.assetDesc = [this] { opened << QStringLiteral("assetDesc"); };
    // `done` is called before returning, so a press has had its full effect by the next line. The
    // counter lets a test show that an action did not ask.
    o.isFrozen = [this](QObject*, std::function<void(bool)> done) {
      ++frozenChecks;
      done(frozen);
    };
    return std::make_unique<MyAccountLogic>(new MyAccountState(&main), nullptr, std::move(o));
  }

  // The controller's state holds a pointer to this, so a test chooses the kind of user by writing
  // here.
  MainState main;
  QStringList opened;
  bool frozen = false;
  int frozenChecks = 0;
  FakeToast toasts;
};

namespace {

using Action = MyAccountLogic::Action;

// All five buttons are pressed for every kind, and one that is not allowed leaves no entry. Kind 0
// lacks the transfer, kind 1 keeps two entries, and -1 has all five.
TEST_F(MyAccountLogicTest, WhichMoneyButtonsWorkForWhichUsers) {
  struct Case {
    qint64 organUserType;
    QStringList opens;
  };
  const Case cases[] = {
      {0, {"deposit", "cash", "hh", "statement"}},
      {1, {"hh", "statement"}},
      {-1, {"deposit", "cash", "hh", "transfer", "statement"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.organUserType);
    main.organUserType = c.organUserType;
    opened.clear();
    auto logic = makeLogic();
    for (Action a : {Action::kDeposit, Action::kWithdraw, Action::kExchange, Action::kTransfer, Action::kStatement})
      logic->press(a);
    EXPECT_EQ(opened, c.opens);
  }
}

TEST_F(MyAccountLogicTest, AFrozenUserGetsTheNoticeInsteadOfAMoneyDialog) {
  frozen = true;
  // This kind may use all four money buttons, so the frozen check alone is what stops them.
  main.organUserType = -1;
  auto logic = makeLogic();
  for (Action a : {Action::kDeposit, Action::kWithdraw, Action::kExchange, Action::kTransfer}) logic->press(a);
  EXPECT_TRUE(opened.isEmpty());
  // One notice for each of the four presses.
  EXPECT_EQ(toasts.texts, QStringList(4, QStringLiteral("当前状态不能操作此功能！")));
  // Statements, rates and the explanation open without asking.
  const int checks = frozenChecks;
  logic->press(Action::kStatement);
  logic->todayRate();
  logic->assetDesc();
  EXPECT_EQ(opened, (QStringList{"statement", "todayRate", "assetDesc"}));
  EXPECT_EQ(frozenChecks, checks);
}

// The openers for the money dialogs are left empty. Calling an empty std::function throws, so the
// controller has to test for one before the call.
TEST_F(MyAccountLogicTest, AMoneyDialogNotBuiltYetOpensNothing) {
  AccountOpeners o;
  // Answering "not frozen" lets a press get past that check to the missing opener.
  o.isFrozen = [](QObject*, std::function<void(bool)> done) { done(false); };
  MyAccountLogic logic(new MyAccountState(&main), nullptr, o);
  logic.press(Action::kDeposit);
  logic.press(Action::kExchange);
  EXPECT_TRUE(toasts.texts.isEmpty());
}

TEST_F(MyAccountLogicTest, TheAccountOpeningPageOpensOnlyOverTheWeb) {
  ScopedCustomerConfig customer;
  FakeUrlLauncher launcher;
  auto logic = makeLogic();
  // Just http and https addresses open, and the scheme's case does not matter, as the last row
  // shows. An empty address opens nothing.
  const std::pair<const char*, bool> cases[] = {
      {"https://open.example.test/account", true},
      {"http://open.example.test/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"", false},
      {"HTTPS://open.example.test/", true},
  };
  for (const auto& [address, opens] : cases) {
    SCOPED_TRACE(address);
    // The address changes while the same controller lives on, so openAccount() must read it anew
    // at every call.
    customer->openAccountUrlValue = QString::fromLatin1(address);
    // The launcher keeps the addresses of earlier rows, so a row is judged by the growth of the
    // list: one more or none.
    const int before = int(launcher.opened.size());
    logic->openAccount();
    EXPECT_EQ(launcher.opened.size(), before + (opens ? 1 : 0));
  }
}

}  // namespace
