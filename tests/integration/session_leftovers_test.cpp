// What a session leaves on its way cannot touch the next one: a reply to a
// request of the first customer answered once the next has signed in.
#include "session_switch_fixture.h"

namespace {

using SessionRepliesTest = SessionSwitchFixture;

// Customer 42 has requests on their way when he signs out; 48 signs in; the
// old requests' replies come back refusing the old token with each expiry
// code, one after another: 48 stays signed in, and nothing of them reaches
// the callers.
TEST_F(SessionRepliesTest, ExpiryRepliesToTheFirstCustomersRequestsLeaveTheNextSignedIn) {
  struct Held {
    QString path;
    QJsonValue code;
  };
  const Held held[] = {{QStringLiteral("FinanceAppAPI/message/list"), QStringLiteral("000002")},
                       {QStringLiteral("FinanceAppAPI/message/unreadCount"), QStringLiteral("000003")},
                       {QStringLiteral("FinanceAppAPI/user/getUserInfo"), QStringLiteral("100")},
                       {QStringLiteral("FinanceAppAPI/cash/queryUnitAssetsList"), 100}};
  signIn(demo());
  ASSERT_FALSE(HasFatalFailure());
  QObject caller;
  int answered = 0;
  for (const Held& h : held) {
    core().setSwitch(h.path, RestSwitch::expiry(h.code).heldBack());
    HttpManager::getInstance()->post(&caller, h.path, false, [&answered](const QJsonValue&) { ++answered; });
    ASSERT_TRUE(waitUntil([&] { return core().heldCount(h.path) > 0; }, kRoundTripBoundMs)) << h.path.toStdString();
    // The next customer's own calls are answered as usual.
    core().clearSwitch(h.path);
  }
  signOutThroughSettings();
  ASSERT_FALSE(HasFatalFailure());
  signIn(organ());
  ASSERT_FALSE(HasFatalFailure());

  for (const Held& h : held) {
    SCOPED_TRACE(h.path.toStdString());
    const int replies = responses(h.path);
    // With the call the window itself may have made in the meantime.
    ASSERT_GE(core().release(h.path), 1);
    ASSERT_TRUE(waitUntil([&] { return responses(h.path) > replies; }, kRoundTripBoundMs));
    drainEvents();
    ASSERT_EQ(routes().current(), QStringLiteral("/main"));
    EXPECT_TRUE(SharedPrefs::getBool(PrefKeys::kEmailLogin, false));
    EXPECT_EQ(SocketManager::instance().connectStatus(), SocketManager::ConnectStatusEnum::connect);
  }
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(st().dbUser.userId, DemoUsers::kOrganId);
}

}  // namespace
