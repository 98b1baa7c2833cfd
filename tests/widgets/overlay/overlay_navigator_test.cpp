/*
 * Checks that replaceWith clears everything lying over the page before it hands the route to its
 * callback. The callback records what is still open at that moment, and the test compares those
 * records after the call.
 */
#include "widgets/overlay/overlay_navigator.h"
#include "support/fakes/fake_file_dialog.h"
#include "support/fakes/seam_journal.h"
#include "widgets/dialog/tip_dialog.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A sign-out replaces the page while the customer may be several dialogs
// deep with a drop-down or a file dialog open: none of it may stay over the
// next page.
TEST(OverlayNavigatorTest, ReplacingThePageFirstClosesEveryDialogAndThePopUp) {
  auto window = makeTestWindow();
  FakeFileDialog files;
  // Drops earlier entries, so only a closeAll recorded from here on can count.
  SeamJournal::clear();
  // These three start at values that fail, so a callback that never runs cannot pass.
  int openWhenReplaced = -1;
  bool popUpWhenReplaced = true;
  bool fileDialogsClosedWhenReplaced = false;
  QStringList replaced;
  OverlayNavigator navigator([&](const QString& route) {
    replaced << route;
    openWhenReplaced = int(Dialog::openDialogs().size());
    popUpWhenReplaced = PopToastManager::instance().isShowing();
    fileDialogsClosedWhenReplaced = SeamJournal::entries().contains(QStringLiteral("file:closeAll"));
  });
  QList<QPointer<TipDialog>> dialogs;
  for (const char* text : {"银行卡", "添加银行卡", "邮箱验证"}) {
    dialogs << new TipDialog(window.get(), "提示", text);
    dialogs.last()->present();
  }
  PopToastManager::instance().buildUI(new QLabel("6250 **** **** 8816"), window.get(), 10, 10, 40, 0, 0, 200);
  drainEvents();
  ASSERT_EQ(Dialog::openDialogs().size(), 3);

  navigator.replaceWith("/login");
  drainEvents();
  EXPECT_EQ(replaced, QStringList{"/login"});
  EXPECT_EQ(openWhenReplaced, 0);
  EXPECT_FALSE(popUpWhenReplaced);
  EXPECT_TRUE(fileDialogsClosedWhenReplaced);
  // A closed dialog may be deleted already or just hidden; both pass.
  for (const QPointer<TipDialog>& dialog : dialogs) EXPECT_TRUE(!dialog || !dialog->isVisible());
  // The QPointer is null for a dialog already gone, and deleting null does nothing.
  for (const QPointer<TipDialog>& dialog : dialogs) delete dialog.data();
}

}  // namespace
