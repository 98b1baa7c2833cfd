/*
 * Checks that theme and language announcements reach just the callbacks following them, and that a
 * destroyed owner or a cancelled subscription silences a callback. Announcements arrive through
 * the event loop, so each check drains it first.
 */
#include "utils/eventbus/display_changes.h"
#include "support/event_loop_wait.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

class DisplayChangesTest : public ::testing::Test {
 protected:
  // Keeps an announcement still queued from running during the next test.
  void TearDown() override { drainEvents(); }
};

TEST_F(DisplayChangesTest, FollowersHearOnlyTheChangeTheyFollow) {
  QObject owner;
  int themes = 0, languages = 0, both = 0;
  DisplayChanges::onTheme(&owner, [&] { ++themes; });
  DisplayChanges::onLanguage(&owner, [&] { ++languages; });
  DisplayChanges::onThemeOrLanguage(&owner, [&] { ++both; });

  DisplayChanges::announceTheme();
  drainEvents();
  EXPECT_EQ(themes, 1);
  EXPECT_EQ(languages, 0);
  EXPECT_EQ(both, 1);

  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(themes, 1);
  EXPECT_EQ(languages, 1);
  // The counters keep running: one theme change plus one language change makes 2.
  EXPECT_EQ(both, 2);
}

TEST_F(DisplayChangesTest, AGoneOwnerOrACancelledFollowerHearsNothing) {
  int calls = 0;
  auto owner = std::make_unique<QObject>();
  DisplayChanges::onThemeOrLanguage(owner.get(), [&] { ++calls; });
  // Outlives the announcements, so only the cancelling can silence its callback.
  QObject other;
  EventSubscription cancelled = DisplayChanges::onTheme(&other, [&] { ++calls; });
  cancelled.cancel();

  DisplayChanges::announceTheme();  // queued while the owner still lives
  owner.reset();
  DisplayChanges::announceLanguage();
  drainEvents();
  EXPECT_EQ(calls, 0);
}
