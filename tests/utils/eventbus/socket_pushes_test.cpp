/*
 * Checks the pushes that SocketPushes passes on: plain kinds without a payload, and quotes that
 * carry a shared object. Followers register with an owner, announcements queue, and drainEvents()
 * delivers them. A follower falls silent when its owner is destroyed or its subscription
 * cancelled, even for a push already in the queue.
 */
#include "utils/eventbus/socket_pushes.h"
#include "support/event_loop_wait.h"

#include "services/bean/socket/ys_hq_info.h"

#include <QList>
#include <QObject>

#include <gtest/gtest.h>

#include <memory>

using SocketPushes::Push;

namespace {

// Drives both loops of the first test, so a kind missing from this list goes untested.
constexpr Push kEveryPush[] = {
    Push::kLoginOutRefresh,     Push::kAssetRefresh,        Push::kOrderRefresh, Push::kPositionRefresh,
    Push::kPositionRefreshOver, Push::kPositionRefreshRate, Push::kRQChange,     Push::kMessageRefresh,
    Push::kMarginRate,          Push::kMQConnected,
};

class SocketPushesTest : public ::testing::Test {
 protected:
  void TearDown() override { drainEvents(); }
};

// Each kind travels as an event of its own: a follower hears its kind and no other.
TEST_F(SocketPushesTest, FollowersHearOnlyTheKindTheyFollow) {
  QObject owner;
  QList<Push> heard;
  // push is captured by value so that each handler keeps its own kind; heard is shared by
  // reference.
  for (Push push : kEveryPush) SocketPushes::on(&owner, push, [&heard, push] { heard.append(push); });

  for (Push push : kEveryPush) {
    // Emptied for each round, so the comparison below also fails on a second delivery or on a
    // follower of another kind.
    heard.clear();
    SocketPushes::announce(push);
    drainEvents();
    EXPECT_EQ(heard, QList<Push>{push}) << "kind " << int(push);
  }
}

TEST_F(SocketPushesTest, EveryFollowerSeesTheOneQuoteAndAnEmptyPushReachesNone) {
  QObject owner;
  // Holds addresses to prove identity; the local shared_ptr keeps the quote alive, so they stay
  // valid for the comparison.
  QList<const YsHqInfo*> first, second;
  SocketPushes::onQuote(&owner, [&](const YsHqInfo& quote) { first.append(&quote); });
  SocketPushes::onQuote(&owner, [&](const YsHqInfo& quote) { second.append(&quote); });

  auto quote = std::make_shared<YsHqInfo>();
  quote->contractNo1 = QStringLiteral("00700_XHKG");
  SocketPushes::announceQuote(quote);
  // Followers take a reference, which cannot stand for null, so this push must end before them.
  // The lists therefore hold one entry, not two.
  SocketPushes::announceQuote(nullptr);
  drainEvents();
  EXPECT_EQ(first, QList<const YsHqInfo*>{quote.get()}) << "shared, never copied per follower";
  EXPECT_EQ(second, first);
}

TEST_F(SocketPushesTest, AGoneOwnerOrACancelledFollowerHearsNothing) {
  int calls = 0;
  auto owner = std::make_unique<QObject>();
  SocketPushes::onQuote(owner.get(), [&](const YsHqInfo&) { ++calls; });
  SocketPushes::on(owner.get(), Push::kOrderRefresh, [&] { ++calls; });
  // Lives past the drain, so only the cancel can keep its follower silent.
  QObject other;
  EventSubscription cancelled = SocketPushes::on(&other, Push::kOrderRefresh, [&] { ++calls; });
  cancelled.cancel();

  SocketPushes::announce(Push::kOrderRefresh);  // queued while the owner still lives
  owner.reset();
  SocketPushes::announceQuote(std::make_shared<YsHqInfo>());
  drainEvents();
  EXPECT_EQ(calls, 0);
}

}  // namespace
