/*
 * Drives confirm, tip and plain dialogs with simulated taps and keys, checking which input closes
 * a dialog and which reaches its callback. The CommonDialogTest fixture presents a dialog before
 * each test, and its callback records in a shared probe how often it ran and whether the dialog
 * was still showing. Dialogs are held in QPointer because closing one can also delete it, so a
 * null pointer and a hidden widget both count as closed.
 */
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/common_dialog.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog_button.h"
#include "widgets/dialog/tip_dialog.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

struct ConfirmProbe {
  int calls = 0;
  // Starts true, so only a callback that ran and found the dialog hidden or gone can turn it
  // false.
  bool dialogVisibleAtCall = true;
};

class CommonDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = makeTestWindow();
    dialog = new CommonDialog(window.get(), "账户注销", "确定要销户吗?", [this] {
      ++probe.calls;
      // The pointer is read when the callback runs, not when it is made, and may be null by then,
      // hence the test before isVisible().
      probe.dialogVisibleAtCall = dialog && dialog->isVisible();
    });
    dialog->present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
  }

  std::unique_ptr<QWidget> window;
  QPointer<CommonDialog> dialog;
  ConfirmProbe probe;
};

TEST_F(CommonDialogTest, CancelAndCrossCloseWithoutConfirming) {
  tap(dialog->cancelButton());
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_EQ(probe.calls, 0);

  // The cross needs a fresh dialog, as Cancel has closed the first. Both callbacks add to the same
  // probe, so the final 0 covers both ways out.
  dialog = new CommonDialog(window.get(), "t", "c", [this] { ++probe.calls; });
  dialog->present();
  tap(dialog->titleBar()->closeButton());
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_EQ(probe.calls, 0);
}

TEST_F(CommonDialogTest, ConfirmClosesFirstThenCallsOnce) {
  DialogButton* confirm = dialog->confirmButton();
  tap(confirm);
  EXPECT_EQ(probe.calls, 1);
  EXPECT_FALSE(probe.dialogVisibleAtCall);
  EXPECT_TRUE(waitUntil([this] { return dialog.isNull(); }));
}

TEST_F(CommonDialogTest, ConfirmMayOpenAnotherDialog) {
  QPointer<TipDialog> second;
  // Only the pointer is replaced here: the dialog from SetUp was never closed. The tip opened by
  // the callback must still come last in openDialogs().
  dialog = new CommonDialog(window.get(), "t", "c", [&] {
    second = new TipDialog(window.get(), "提示", "ok");
    second->present();
  });
  dialog->present();
  tap(dialog->confirmButton());
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(Dialog::openDialogs().last(), second.data());
  second->close();
}

TEST_F(CommonDialogTest, TapOutsideLeavesItOpenAndEscapeClosesWithoutConfirming) {
  // The panel is centred, so a point this near the corner falls on the backdrop.
  tap(dialog, QPoint(5, 5));
  drainEvents();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
  // Escape does what its close button does.
  QTest::keyClick(dialog, Qt::Key_Escape);
  drainEvents();
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_EQ(probe.calls, 0);
}

TEST_F(CommonDialogTest, LayoutIs360WideCentredWithAccentConfirm) {
  EXPECT_EQ(dialog->panel()->width(), CommonDialog::kWidth);
  const QRect panel = dialog->panel()->geometry();
  // QRect::center() rounds down, hence the tolerance of 1: a 360-wide panel at x 320 in a
  // 1000-wide dialog has its centre at 499, not 500.
  EXPECT_NEAR(panel.center().x(), dialog->width() / 2, 1);
  EXPECT_EQ(dialog->confirmButton()->background(), QColor::fromRgba(0xFFF4B019));
  EXPECT_EQ(dialog->titleBar()->height(), BaseDialogTitleBar::kHeight);
  dialog->close();
}

TEST(TipDialogTest, ShowsEveryLineAndGrowsWithThem) {
  auto window = makeTestWindow();
  QPointer<TipDialog> oneLine = new TipDialog(window.get(), "提示", "合约A:失败");
  oneLine->present();
  QPointer<TipDialog> threeLines = new TipDialog(window.get(), "提示", "合约A:失败\n合约B:余额不足\n合约C:已撤");
  threeLines->present();
  drainEvents();
  EXPECT_EQ(threeLines->panel()->width(), TipDialog::kWidth);
  EXPECT_EQ(threeLines->message()->text().split('\n').size(), 3);
  const int lineHeight = threeLines->message()->fontMetrics().lineSpacing();
  // Three lines against one leave two extra line heights, less a pixel for rounding: with a
  // spacing of 16 the panel must grow by at least 31.
  EXPECT_GE(threeLines->panel()->height() - oneLine->panel()->height(), 2 * lineHeight - 1);

  tap(threeLines, QPoint(3, 3));
  EXPECT_TRUE(threeLines->isVisible());
  tap(threeLines->confirmButton());
  EXPECT_TRUE(threeLines.isNull() || !threeLines->isVisible());
  oneLine->close();
}

TEST(DialogTest, CloseOnTapOutsidePolicyClosesOnTapAndEscape) {
  auto window = makeTestWindow();
  QPointer<Dialog> byTap = new Dialog(window.get(), Dialog::Backdrop::CloseOnTapOutside);
  byTap->present();
  tap(byTap, QPoint(2, 2));
  EXPECT_TRUE(byTap.isNull() || !byTap->isVisible());

  QPointer<Dialog> byKey = new Dialog(window.get(), Dialog::Backdrop::CloseOnTapOutside);
  byKey->present();
  QTest::keyClick(byKey, Qt::Key_Escape);
  drainEvents();
  EXPECT_TRUE(byKey.isNull() || !byKey->isVisible());
}

// Opened while no window is active (none given), a dialog still dims the
// whole main window, never a default-sized area of its own.
TEST(DialogTest, WithoutAnActiveWindowItCoversTheMainWindow) {
  auto window = makeTestWindow(1200, 800);
  // A second, smaller window gives the dialog a wrong parent to pick.
  auto small = makeTestWindow(300, 200);
  QPointer<Dialog> dialog = new Dialog(nullptr);
  dialog->present();
  drainEvents();
  EXPECT_EQ(dialog->parentWidget(), window.get());
  EXPECT_EQ(dialog->geometry(), QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
  dialog->close();
}

TEST(BaseDialogTitleBarTest, CrossOnlyCallsOnClose) {
  int closes = 0;
  // This callback only counts, so a bar still visible after the tap shows that the cross hides
  // nothing by itself.
  BaseDialogTitleBar bar("标题", [&] { ++closes; });
  bar.resize(360, BaseDialogTitleBar::kHeight);
  bar.show();
  tap(bar.closeButton());
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(bar.isVisible());
  EXPECT_EQ(bar.closeButton()->width(), BaseDialogTitleBar::kCloseSize);
}

}  // namespace
