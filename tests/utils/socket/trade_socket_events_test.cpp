/*
 * Follows pushes from the loopback peer through the socket manager to the refresh events it fires.
 * Position, asset, order and settlement pushes first arm a 500 ms timer and fire 1000 ms after the
 * last push, while message and lending events fire at once. Time moves only when a test advances
 * the fake clock, so a test must wait until the manager has read the bytes before moving it.
 */
#include "trade_socket_fixture.h"

#include "utils/eventbus/socket_pushes.h"

namespace {

// Counts the refresh events the trade socket fires.
struct RefreshCounter {
  // The handlers capture this, so the counter must stay at the address where it was built.
  explicit RefreshCounter(QObject* context) {
    using SocketPushes::Push;
    SocketPushes::on(context, Push::kOrderRefresh, [this] { ++orders; });
    SocketPushes::on(context, Push::kPositionRefresh, [this] { ++positions; });
    SocketPushes::on(context, Push::kAssetRefresh, [this] { ++assets; });
    SocketPushes::on(context, Push::kMessageRefresh, [this] { ++messages; });
    SocketPushes::on(context, Push::kRQChange, [this] { ++rqChanges; });
    SocketPushes::on(context, Push::kLoginOutRefresh, [this] { ++loginOuts; });
  }
  int orders = 0, positions = 0, assets = 0, messages = 0, rqChanges = 0, loginOuts = 0;
};

class TradeSocketEventsTest : public TradeSocketTest {
 protected:
  // Writes `bytes` and waits until the manager armed a timer due at `dueMs`.
  bool pushAndAwaitTimer(const QByteArray& bytes, qint64 dueMs) {
    // The bytes travel through a real socket. Advancing the clock before they are read would start
    // the timer from a later time and shift the expected due time.
    peer.write(bytes);
    return waitUntil([&] { return clock.nextDueMs() == dueMs; });
  }

  // Declared before counter, which subscribes with it while being constructed.
  QObject context;
  RefreshCounter counter{&context};
};

TEST_F(TradeSocketEventsTest, TwoPositionPushesThreeHundredMsApartGiveOneEventAfterOnePointThreeSeconds) {
  ASSERT_TRUE(connectAndLogin());
  const qint64 t0 = clock.nowMs();
  ASSERT_TRUE(pushAndAwaitTimer(frame(ST_MSG_POSITION), t0 + 500));
  clock.advance(300);
  // The second push moves the due time from t0 + 500 to t0 + 800. The event follows another 500 ms
  // later, at t0 + 1300, so both pushes share one event.
  ASSERT_TRUE(pushAndAwaitTimer(frame(ST_MSG_POSITION), t0 + 800));
  clock.advanceTo(t0 + 1299);
  drainEvents();
  EXPECT_EQ(counter.positions, 0);
  clock.advance(1);
  drainEvents();
  EXPECT_EQ(counter.positions, 1);
  // A timer left over from the first push would show here as a second event.
  clock.advance(10000);
  drainEvents();
  EXPECT_EQ(counter.positions, 1);
  EXPECT_EQ(counter.orders + counter.assets, 0);
}

TEST_F(TradeSocketEventsTest, SettlementNoticeFiresAllThreeOneSecondLater) {
  ASSERT_TRUE(connectAndLogin());
  const qint64 t0 = clock.nowMs();
  ASSERT_TRUE(pushAndAwaitTimer(frame(SYS_SETTLE_NOTIC), t0 + 500));
  clock.advance(999);
  drainEvents();
  EXPECT_EQ(counter.orders + counter.positions + counter.assets, 0);
  clock.advance(1);
  drainEvents();
  EXPECT_EQ(counter.orders, 1);
  EXPECT_EQ(counter.positions, 1);
  EXPECT_EQ(counter.assets, 1);
}

TEST_F(TradeSocketEventsTest, MessageAndLendingEventsFireAtOnce) {
  ASSERT_TRUE(connectAndLogin());
  // Both frames go out in one write and the clock is never advanced, so a delayed event would make
  // the wait fail.
  peer.write(frame(SYS_MSG_NOTIC) + frame(ST_MSG_RQ_CHANGE));
  ASSERT_TRUE(waitUntil([&] { return counter.messages == 1 && counter.rqChanges == 1; }));
  EXPECT_TRUE(toast.texts.isEmpty());  // empty lending body: rqState 0
}

TEST_F(TradeSocketEventsTest, UndecodableOrderPushRefreshesWithoutToast) {
  ASSERT_TRUE(connectAndLogin());
  const qint64 t0 = clock.nowMs();
  ASSERT_TRUE(pushAndAwaitTimer(frame(ST_MSG_ORDER, 0, QByteArray::fromHex("FFFF")), t0 + 500));
  clock.advance(1000);
  drainEvents();
  EXPECT_EQ(counter.orders, 1);
  EXPECT_TRUE(toast.texts.isEmpty());
}

TEST_F(TradeSocketEventsTest, ExpiryFiresLoginOutRefresh) {
  ASSERT_TRUE(connectAndLogin());
  // Status 3 decides here, not the type: an asset push with it ends the login instead of
  // refreshing assets.
  peer.write(frame(ST_MSG_ASSET, 3));
  ASSERT_TRUE(waitUntil([&] { return counter.loginOuts == 1; }));
  EXPECT_EQ(manager->connectStatus(), SocketManager::ConnectStatusEnum::close);
}

// A sign-out forgets the refreshes still on their way (they would reload the
// next customer's window); a close of the connection alone keeps them.
class TradeSocketEndTest : public TradeSocketEventsTest, public testing::WithParamInterface<bool> {};

TEST_P(TradeSocketEndTest, OnlyTheSessionsEndForgetsRefreshesOnTheirWay) {
  const bool sessionEnds = GetParam();
  ASSERT_TRUE(connectAndLogin());
  ASSERT_TRUE(pushAndAwaitTimer(frame(ST_MSG_ASSET), clock.nowMs() + 500));
  if (sessionEnds)
    manager->endSession();
  else
    manager->closeSocket();
  // Well past the 1000 ms after which the asset refresh is due, so a count of 0 means it was
  // dropped, not late.
  clock.advance(10000);
  drainEvents();
  EXPECT_EQ(counter.assets, sessionEnds ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(SignOutOrClose, TradeSocketEndTest, testing::Bool());

}  // namespace
