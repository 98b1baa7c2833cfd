// The one end of a session that every way out calls: each step once, in
// its order, and nothing while no customer is signed in.
#include "fake_session_end.h"

#include "support/event_loop_wait.h"
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/fakes/fake_window_frame.h"
#include "support/fakes/seam_journal.h"

#include "utils/eventbus/socket_pushes.h"
#include "utils/http/session_end.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <gtest/gtest.h>

namespace {

class SessionEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedPrefs::setString(PrefKeys::kToken, QStringLiteral("tok"));
    // What the flag and the session's number read when the trade socket ends its session.
    sessions.onTrade = [this] {
      SeamJournal::append(flag());
      numberAtSocketEnd = SessionEnd::number();
    };
    subscription = SocketPushes::on(&listener, SocketPushes::Push::kLoginOutRefresh, [this] { ++announced; });
  }
  void TearDown() override { SharedPrefs::setBool(PrefKeys::kEmailLogin, false); }

  // Signed in, three dialogs deep in a maximised window.
  void signedIn() {
    SharedPrefs::setBool(PrefKeys::kEmailLogin, true);
    navigator.openOverlays = 3;
    window.maximized = true;
    sessions.calls.clear();
    announced = 0;
    SeamJournal::clear();
    numberBefore = SessionEnd::number();
  }

  static QString flag() {
    return SharedPrefs::getBool(PrefKeys::kEmailLogin, false) ? QStringLiteral("flag:set")
                                                              : QStringLiteral("flag:clear");
  }

  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  FakeWindowFrame window;
  FakeSessionEnd sessions;
  QObject listener;
  EventSubscription subscription;
  int announced = 0;
  quint64 numberBefore = 0;
  quint64 numberAtSocketEnd = 0;
};

TEST_F(SessionEndTest, EveryStepOnceInItsOrder) {
  struct Case {
    SessionEnd::Window window;
    QStringList first;
  };
  const Case cases[] = {{SessionEnd::Window::kKeep, {}},
                        {SessionEnd::Window::kRestoreNormal, {QStringLiteral("window:showNormal")}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.window));
    signedIn();
    SessionEnd::endSession(c.window);
    const QStringList steps = c.first + QStringList{"loading:dismiss", "session:endTradeSession", "flag:clear",
                                                    "session:endQuoteSession", "navigator:replace:/login"};
    EXPECT_EQ(SeamJournal::entries(), steps);
    EXPECT_EQ(navigator.openOverlays, 0);
    // Moved on once, before the first step: what the steps send is the next session's.
    EXPECT_EQ(SessionEnd::number(), numberBefore + 1);
    EXPECT_EQ(numberAtSocketEnd, numberBefore + 1);
    EXPECT_EQ(window.maximized, c.window == SessionEnd::Window::kKeep);
    drainEvents();
    EXPECT_EQ(announced, 1);
    // The stored login stays for the next sign-in's page.
    EXPECT_EQ(SharedPrefs::getString(PrefKeys::kToken), QStringLiteral("tok"));
  }
}

// Two ways out meeting (a kick-out push and a refused token in one turn)
// end the session once.
TEST_F(SessionEndTest, SignedOutNothingHappens) {
  signedIn();
  SessionEnd::endSession();
  SeamJournal::clear();
  navigator.openOverlays = 2;
  SessionEnd::endSession(SessionEnd::Window::kRestoreNormal);
  drainEvents();
  EXPECT_EQ(SeamJournal::entries(), QStringList());
  EXPECT_EQ(sessions.calls, (QStringList{"endTradeSession", "endQuoteSession"}));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(navigator.openOverlays, 2);
  EXPECT_EQ(SessionEnd::number(), numberBefore + 1);
}

}  // namespace
