/*
 * Checks the signals and page moves that TradeChanges carries between an announcer and followers
 * registered with an owner. Announcing queues, drainEvents() delivers, and the handlers note what
 * they heard in a local list for comparison.
 */
#include "utils/eventbus/trade_changes.h"
#include "support/event_loop_wait.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

using TradeChanges::Signal;

namespace {

// Both loops of the first test run over this list, so a signal left out of it goes untested.
constexpr Signal kEverySignal[] = {Signal::kRefreshAlgorithmPage, Signal::kTradeTypeRefresh, Signal::kAlgorithmSwitch,
                                   Signal::kSuccessInquiryOption};

class TradeChangesTest : public ::testing::Test {
 protected:
  void TearDown() override { drainEvents(); }
};

// Each signal travels as an event of its own: a follower hears its signal and no other.
TEST_F(TradeChangesTest, FollowersHearOnlyTheSignalTheyFollow) {
  QObject owner;
  QList<Signal> heard;
  for (Signal signal : kEverySignal) TradeChanges::on(&owner, signal, [&heard, signal] { heard.append(signal); });

  for (Signal signal : kEverySignal) {
    // Starting empty each round makes a repeated delivery or a wrong follower show up as an extra
    // entry.
    heard.clear();
    TradeChanges::announce(signal);
    drainEvents();
    EXPECT_EQ(heard, QList<Signal>{signal}) << "signal " << int(signal);
  }
}

TEST_F(TradeChangesTest, TheListPageAndTheJumpToTheOrdersCarryTheirValues) {
  QObject owner;
  QStringList heard;
  TradeChanges::onListPage(
      &owner, [&](int page, qint64 algorithmId) { heard << QStringLiteral("page %1:%2").arg(page).arg(algorithmId); });
  TradeChanges::onSkipToOrderPage(&owner,
                                  [&](qint64 algorithmId) { heard << QStringLiteral("orders %1").arg(algorithmId); });
  EventSubscription gone =
      TradeChanges::on(&owner, Signal::kAlgorithmSwitch, [&] { heard << QStringLiteral("switch"); });
  gone.cancel();

  // The number is 2^53 + 1; passing through a double would turn it into 9007199254740992.
  TradeChanges::skipToOrderPage(9007199254740993);  // an id past double precision stays whole
  TradeChanges::announceListPage(1, 57);
  // Without an id the follower gets 0, hence "page 2:0".
  TradeChanges::announceListPage(2);
  TradeChanges::announce(Signal::kAlgorithmSwitch);
  drainEvents();
  // The entries follow the order of the calls, not of the subscriptions, and "switch" is absent
  // because its follower was cancelled before the signal.
  EXPECT_EQ(heard, QStringList({QStringLiteral("orders 9007199254740993"), QStringLiteral("page 1:57"),
                                QStringLiteral("page 2:0")}));
}

}  // namespace
