/*
 * Checks that page changes, page jumps, stock choices and keys travel through MainNavigation to
 * followers registered with an owner. Announcing only queues the move; the handlers run when
 * drainEvents() turns the loop. Most handlers write a line of text per call, so a single list
 * shows values and order together. A follower lasts no longer than its owner, even for moves
 * already queued.
 */
#include "utils/eventbus/main_navigation.h"
#include "support/event_loop_wait.h"

#include "services/bean/market/stock_info.h"

#include <QKeyEvent>
#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace {

class MainNavigationTest : public ::testing::Test {
 protected:
  // The owners are locals of the test bodies and are gone by now, so this only clears the queue
  // for the next test.
  void TearDown() override { drainEvents(); }
};

// Each kind of move reaches only its own followers, with its values whole.
TEST_F(MainNavigationTest, EachMoveReachesItsFollowersWithItsValues) {
  QObject owner;
  QStringList heard;
  MainNavigation::onPageChange(
      &owner, [&](int page, bool sameTab) { heard << QStringLiteral("page %1 %2").arg(page).arg(sameTab); });
  MainNavigation::onJumpToPage(&owner, [&](int page) { heard << QStringLiteral("jump %1").arg(page); });
  // The stock may be null, as the second choice below shows, so a follower has to test it before
  // use.
  MainNavigation::onChooseStock(&owner, [&](const std::shared_ptr<const StockInfo>& stock, StockChoice choice) {
    heard << QStringLiteral("choose %1 %2 %3")
                 .arg(stock ? stock->innerCode : QStringLiteral("none"))
                 .arg(choice.onlyIfNone)
                 .arg(choice.isIndex);
  });

  auto stock = std::make_shared<StockInfo>();
  stock->innerCode = QStringLiteral("600000_XSHG");
  MainNavigation::announcePageChange(3, true);
  MainNavigation::jumpToPage(2);
  MainNavigation::chooseStock(stock, {.onlyIfNone = true});
  MainNavigation::chooseStock(nullptr, {.isIndex = true});
  drainEvents();
  // Bools print as 1 or 0, and a flag left out of the braces stays false: the first choice gives
  // "1 0" and the second "0 1". The lines stand in the order of the calls, across all kinds of
  // move.
  EXPECT_EQ(heard, QStringList({QStringLiteral("page 3 1"), QStringLiteral("jump 2"),
                                QStringLiteral("choose 600000_XSHG 1 0"), QStringLiteral("choose none 0 1")}));
}

// The key arrives after the original is gone: the follower gets a copy.
TEST_F(MainNavigationTest, AKeyArrivesAsACopyAfterTheOriginalIsGone) {
  QObject owner;
  QStringList heard;
  MainNavigation::onKey(&owner, [&](const QKeyEvent& key) {
    heard << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(int(key.type()))
                 .arg(key.key())
                 .arg(int(key.modifiers()))
                 .arg(key.text())
                 .arg(key.isAutoRepeat());
  });
  {
    QKeyEvent original(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier, QStringLiteral("x"), true);
    // Queues the key inside the inner scope, so the handler in the drain below runs when original
    // has already been destroyed.
    MainNavigation::announceKey(original);
  }
  drainEvents();
  EXPECT_EQ(
      heard,
      QStringList{
          QStringLiteral("%1 %2 %3 x 1").arg(int(QEvent::KeyPress)).arg(int(Qt::Key_F6)).arg(int(Qt::ShiftModifier))});
}

TEST_F(MainNavigationTest, AGoneOwnerHearsNothing) {
  int calls = 0;
  auto owner = std::make_unique<QObject>();
  MainNavigation::onPageChange(owner.get(), [&](int, bool) { ++calls; });
  MainNavigation::onKey(owner.get(), [&](const QKeyEvent&) { ++calls; });
  MainNavigation::announcePageChange(1);  // queued while the owner still lives
  // The owner goes between the two announcements, so the zero covers a move queued before its end
  // and a key sent after it.
  owner.reset();
  MainNavigation::announceKey(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
  drainEvents();
  EXPECT_EQ(calls, 0);
}

}  // namespace
