// One customer signs out and another signs in on the same window: nothing of
// the first shows in the second session, whichever way the first ended.
#include "session_switch_fixture.h"

namespace {

enum class SignOut { kSettings, kKickedOut, kTokenRefused };

struct SwitchCase {
  const char* name;
  bool organFirst;
  SignOut way;
  friend void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }
};

class SessionSwitchTest : public SessionSwitchFixture, public ::testing::WithParamInterface<SwitchCase> {
 protected:
  void SetUp() override {
    SessionSwitchFixture::SetUp();
    if (HasFatalFailure()) return;
    first = GetParam().organFirst ? organ() : demo();
    second = GetParam().organFirst ? demo() : organ();
    distinguish(first, QStringLiteral("6250 9931 7402 8816"), 7'654'321);
    distinguish(second, QStringLiteral("6250 4417 0359 2264"), 1'234'567);
  }

  void signOut() {
    switch (GetParam().way) {
      case SignOut::kSettings: signOutThroughSettings(); break;
      case SignOut::kKickedOut: kickedOut(); break;
      case SignOut::kTokenRefused: tokenRefused(first.userId); break;
    }
  }

  SessionCustomer first;
  SessionCustomer second;
};

TEST_P(SessionSwitchTest, NothingOfTheFirstCustomerShowsToTheNext) {
  const QStringList signedOutControllers = ControllerRegistry::classNames();
  signIn(first);
  ASSERT_FALSE(HasFatalFailure());
  QStringList seen;
  visitEverything(seen);
  ASSERT_FALSE(HasFatalFailure());
  // What is looked for below shows while its customer is signed in.
  EXPECT_EQ(missingOf(first, seen), "");
  signOut();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(textsOf(first, everyText()), "");
  EXPECT_EQ(shownOverTheSignIn(window.get()), "");
  // The quote socket keeps no list of the customer's (watchlist, positions) for the next session.
  EXPECT_EQ(MQSocketManager::instance().optionalRoutingKeys().join(u',').toStdString(), "");
  EXPECT_EQ(MQSocketManager::instance().positionRoutingKeys().join(u',').toStdString(), "");
  // Only the sign-in window's and the permanent ones are left.
  EXPECT_EQ(ControllerRegistry::classNames().join(u' ').toStdString(), signedOutControllers.join(u' ').toStdString());

  signIn(second);
  ASSERT_FALSE(HasFatalFailure());
  seen = everyText();
  visitEverything(seen);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(textsOf(first, seen), "");
  EXPECT_EQ(missingOf(second, seen), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, SessionSwitchTest,
                         ::testing::Values(SwitchCase{"DemoThenOrganThroughSettings", false, SignOut::kSettings},
                                           SwitchCase{"OrganThenDemoThroughSettings", true, SignOut::kSettings},
                                           SwitchCase{"DemoThenOrganKickedOut", false, SignOut::kKickedOut},
                                           SwitchCase{"OrganThenDemoTokenRefused", true, SignOut::kTokenRefused}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
