/*
 * Checks the fakes that stand in for the toast, loading overlay, navigator and URL launcher.
 * Constructing a fake makes the matching Seams accessor return it, so the tests call through Seams
 * and then read the fake's own record. The fakes also write to one shared SeamJournal, which gives
 * the order of calls across seams.
 */
#include "support/fakes/fake_loading_overlay.h"
#include "support/fakes/fake_navigator.h"
#include "support/fakes/fake_toast.h"
#include "support/fakes/fake_url_launcher.h"
#include "support/fakes/seam_journal.h"
#include "utils/seams/seams.h"

#include <gtest/gtest.h>

TEST(SeamFakes, RecordCallsInOrderAcrossSeams) {
  // The journal is shared, so entries left by an earlier test would break the exact comparison at
  // the end.
  SeamJournal::clear();
  FakeToast toast;
  FakeLoadingOverlay loading;
  FakeNavigator navigator;
  FakeUrlLauncher urls;
  // Three overlays: popping two leaves one, which the replacement then closes, giving 0.
  navigator.openOverlays = 3;

  Seams::loadingOverlay().show();
  Seams::toast().toast("一");
  Seams::loadingOverlay().dismiss();
  EXPECT_EQ(Seams::navigator().popOverlayRoutes(2), 2);
  EXPECT_EQ(navigator.openOverlays, 1);
  Seams::navigator().replaceWith("/login");
  EXPECT_TRUE(Seams::urlLauncher().open("https://example.test/a?b=1"));
  Seams::toast().toast("二");
  // Changes only the answer; the refused "x" is still recorded.
  urls.result = false;
  EXPECT_FALSE(Seams::urlLauncher().open("x"));

  EXPECT_EQ(toast.texts, QStringList({"一", "二"}));
  EXPECT_EQ(loading.calls, QStringList({"show", "dismiss"}));
  EXPECT_FALSE(loading.showing);
  EXPECT_EQ(navigator.calls, QStringList({"pop:2", "replace:/login"}));
  EXPECT_EQ(navigator.openOverlays, 0) << "a replacement closes every overlay";
  EXPECT_EQ(navigator.currentRoute, "/login");
  EXPECT_EQ(urls.opened, QStringList({"https://example.test/a?b=1", "x"}));
  EXPECT_EQ(SeamJournal::entries(),
            QStringList({"loading:show", "toast:一", "loading:dismiss", "navigator:pop:2", "navigator:replace:/login",
                         "url:https://example.test/a?b=1", "toast:二", "url:x"}));
}

TEST(SeamFakes, DestroyingAFakeRestoresThePreviousInstance) {
  IToast* before = &Seams::toast();
  {
    FakeToast outer;
    {
      FakeToast inner;
      Seams::toast().toast("inner");
      // The newest fake alone receives the call; outer takes over again once inner is destroyed.
      EXPECT_TRUE(outer.texts.isEmpty());
    }
    Seams::toast().toast("outer");
    EXPECT_EQ(outer.texts, QStringList{"outer"});
  }
  EXPECT_EQ(&Seams::toast(), before);
  // The console default of the URL launcher opens nothing.
  EXPECT_FALSE(Seams::urlLauncher().open("https://example.test"));
}
