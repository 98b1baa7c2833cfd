#include "widgets/overlay/overlay_kit.h"
#include "support/event_loop_wait.h"
#include "support/fakes/console_capture.h"
#include "utils/seams/seams.h"
#include "widgets/dialog/tip_dialog.h"
#include "widgets/widget_test_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRect>

#include <gtest/gtest.h>

namespace {

TEST(OverlayKitTest, ToastShowsOverTheWindowAndLetsInputThrough) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  Seams::toast().toast("已复制");
  QLabel* label = kit.toast().currentLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "已复制");
  EXPECT_EQ(label->parentWidget(), window.get());
  EXPECT_TRUE(label->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(OverlayKitTest, ToastShowsServerMarkupAsPlainText) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  const QString markup = QStringLiteral("<img src=\"/etc/hostname\"><b>委托失败</b>");
  Seams::toast().toast(markup);
  QLabel* label = kit.toast().currentLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), markup);
  // Shown as characters, the whole text needs far more room than one picture and a bold word.
  EXPECT_GT(label->sizeHint().width(), label->fontMetrics().horizontalAdvance(markup));
}

TEST(OverlayKitTest, IdenticalToastsInABurstShareOneLabel) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  Seams::toast().toast("委托已提交");
  QPointer<QLabel> first = kit.toast().currentLabel();
  for (int i = 0; i < 100; ++i) Seams::toast().toast("委托已提交");
  EXPECT_EQ(kit.toast().currentLabel(), first.data());
  EXPECT_EQ(window->findChildren<QLabel*>().size(), 1);
  Seams::toast().toast("委托已撤销");
  ASSERT_NE(kit.toast().currentLabel(), nullptr);
  EXPECT_NE(kit.toast().currentLabel(), first.data());
  EXPECT_EQ(kit.toast().currentLabel()->text(), "委托已撤销");
}

// A memo of 64 KB (one long word, prose, many short lines, characters the
// font draws with no width) shows in a toast no wider than the window, cut
// to a few lines of whole characters that end with an ellipsis; the log
// keeps every character.
TEST(OverlayKitTest, AHugeToastStaysInsideTheWindowInAFewLines) {
  constexpr int kChars = 64 * 1024;
  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"one unbroken word", QString(kChars, u'W')},
      {"prose", QStringLiteral("委托备注 order memo ").repeated(kChars / 16)},
      {"short lines", QStringLiteral("第一行\n").repeated(kChars / 4)},
      {"one letter under its accents", u'a' + QString(kChars - 1, QChar(0x0301))},
      {"zero-width spaces before a word", QString(kChars, QChar(0x200B)) + QStringLiteral("委托失败")},
      {"emoji", QStringLiteral("👍🏽").repeated(kChars / 4)},
      {"letters under a few accents each", QStringLiteral("a\u0301\u0302\u0303").repeated(kChars / 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto window = makeTestWindow(800, 600);
    OverlayKit kit(window.get());
    ConsoleCapture log;
    Seams::toast().toast(c.text);
    QLabel* label = kit.toast().currentLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_LE(label->width(), window->width() - 2 * Toast::kSideMargin);
    EXPECT_TRUE(window->rect().contains(label->geometry())) << "the whole toast shows in the window";
    const QStringList lines = label->text().split(u'\n');
    EXPECT_LE(lines.size(), Toast::kMaxLines);
    EXPECT_TRUE(lines.last().endsWith(QChar(0x2026))) << lines.last().toStdString();
    EXPECT_TRUE(QStringView(label->text()).isValidUtf16()) << "no character cut in half";
    // What shows is what a few lines hold (at two pixels a character, say),
    // not thousands of marks drawn on one letter or of spaces with no width.
    EXPECT_LT(label->text().size(), 2 * window->width()) << label->text().size();
    EXPECT_TRUE(log.contains(c.text)) << "the log keeps the whole text";
    // The same notice again is still the one shown, not a new label.
    QPointer<QLabel> shown = label;
    Seams::toast().toast(c.text);
    EXPECT_EQ(kit.toast().currentLabel(), shown.data());
    window->grab().save(QDir::temp().filePath(QStringLiteral("toast-%1.png").arg(&c - cases)));
  }
}

// Longer than the window is wide but within the lines: every character shows.
TEST(OverlayKitTest, AToastWiderThanTheWindowWrapsWhole) {
  auto window = makeTestWindow(800, 600);
  OverlayKit kit(window.get());
  const QString text = QStringLiteral("委托失败,请稍后再试。").repeated(8);
  Seams::toast().toast(text);
  QLabel* label = kit.toast().currentLabel();
  ASSERT_NE(label, nullptr);
  const QStringList lines = label->text().split(u'\n');
  EXPECT_EQ(lines.size(), 2);
  EXPECT_EQ(lines.join(QString()), text);
  EXPECT_LE(label->width(), window->width() - 2 * Toast::kSideMargin);
}

// A dialog is a window of its own over the window, its backdrop drawn over
// everything beneath: a toast raised while dialogs are open shows on the
// topmost one over its window (one opened from a dialog included, one over
// another window not), and when that dialog closes it goes on to what is
// then on top, still showing its text inside the window.
TEST(OverlayKitTest, AToastShowsOnTheTopDialogOverItsWindowAndOutlivesIt) {
  auto window = makeTestWindow();
  auto elsewhere = makeTestWindow(400, 300);
  OverlayKit kit(window.get());
  QPointer<TipDialog> first = Dialog::presentNew<TipDialog>(window.get(), "提示", "入金");
  QPointer<TipDialog> second = Dialog::presentNew<TipDialog>(first.data(), "提示", "确认");
  QPointer<TipDialog> otherWindows = Dialog::presentNew<TipDialog>(elsewhere.get(), "提示", "另一个窗口");
  drainEvents();
  Seams::toast().toast("请选择入金币种!");
  const QPointer<QLabel> label = kit.toast().currentLabel();
  ASSERT_TRUE(label);
  const struct {
    const char* what;
    QPointer<TipDialog> closed;
    QWidget* shownOn;
  } steps[] = {{"both dialogs open", nullptr, second.data()},
               {"the top one closed", second, first.data()},
               {"both closed", first, window.get()}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.closed) step.closed->close();
    drainEvents();
    ASSERT_TRUE(label) << "the notice outlives the dialog it showed on";
    EXPECT_EQ(label->parentWidget(), step.shownOn);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->text(), "请选择入金币种!");
    EXPECT_TRUE(QRect(QPoint(), window->size()).contains(label->geometry()));
    const QList<QWidget*> above = step.shownOn->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(above.last(), label.data()) << "nothing of the dialog over it";
  }
  EXPECT_TRUE(otherWindows->isVisible());
  otherWindows->close();
  // The same notice again, over a dialog opened since: it shows on that one.
  QPointer<TipDialog> later = Dialog::presentNew<TipDialog>(window.get(), "提示", "再次提交");
  drainEvents();
  Seams::toast().toast("请选择入金币种!");
  ASSERT_TRUE(kit.toast().currentLabel());
  EXPECT_EQ(kit.toast().currentLabel()->parentWidget(), later.data());
  later->close();
}

// A held notice (where to look after a request of unknown outcome) is not
// taken away by later ones: they show above it, on the dialog opened since,
// and go in their time while it stays; released, it goes in an ordinary
// notice's time, or at once.
TEST(OverlayKitTest, AHeldNoticeStaysUnderLaterOnesUntilReleased) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  const QString told = QStringLiteral("提交结果未知，请查看资金流水中的换汇记录");
  const int id = Seams::toast().hold(told);
  const QPointer<QLabel> held = kit.toast().heldLabel();
  ASSERT_TRUE(held);
  EXPECT_EQ(held->text(), told);
  EXPECT_EQ(held->parentWidget(), window.get());
  EXPECT_TRUE(held->testAttribute(Qt::WA_TransparentForMouseEvents));

  QPointer<TipDialog> dialog = Dialog::presentNew<TipDialog>(window.get(), "提示", "换汇");
  drainEvents();
  Seams::toast().toast(QStringLiteral("Receive timed out [60000 ms]"));
  const QPointer<QLabel> later = kit.toast().currentLabel();
  ASSERT_TRUE(later);
  ASSERT_TRUE(kit.toast().heldLabel());
  EXPECT_EQ(kit.toast().heldLabel()->text(), told) << "the later notice took its place";
  EXPECT_EQ(kit.toast().heldLabel()->parentWidget(), dialog.data()) << "left under the dialog's shade";
  EXPECT_EQ(later->parentWidget(), dialog.data());
  EXPECT_TRUE(kit.toast().heldLabel()->isVisible());
  EXPECT_LE(later->geometry().bottom() + Toast::kHeldGap, kit.toast().heldLabel()->geometry().top())
      << "the later notice covers it";
  EXPECT_TRUE(QRect(QPoint(), window->size()).contains(later->geometry()));

  ASSERT_TRUE(waitUntil([&] { return later.isNull(); }, 4 * Toast::kDurationMs)) << "the later notice never went";
  ASSERT_TRUE(kit.toast().heldLabel());
  EXPECT_TRUE(kit.toast().heldLabel()->isVisible()) << "held notices have no time of their own";
  dialog->close();
  drainEvents();
  ASSERT_TRUE(kit.toast().heldLabel());
  EXPECT_EQ(kit.toast().heldLabel()->parentWidget(), window.get()) << "went with the dialog";

  Seams::toast().release(id, IToast::Release::kAfterShowing);
  ASSERT_TRUE(kit.toast().heldLabel());
  EXPECT_TRUE(kit.toast().heldLabel()->isVisible()) << "released, it still shows an ordinary notice's time";
  EXPECT_TRUE(waitUntil([&] { return !kit.toast().heldLabel(); }, 4 * Toast::kDurationMs));

  const int first = Seams::toast().hold(QStringLiteral("甲"));
  Seams::toast().hold(QStringLiteral("乙"));
  ASSERT_TRUE(kit.toast().heldLabel());
  EXPECT_EQ(kit.toast().heldLabel()->text(), "甲\n乙");
  Seams::toast().release(first, IToast::Release::kNow);
  ASSERT_TRUE(kit.toast().heldLabel());
  EXPECT_EQ(kit.toast().heldLabel()->text(), "乙");
}

TEST(OverlayKitTest, LoadingShowsOnceAndOneDismissRemovesIt) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  Seams::loadingOverlay().show();
  Seams::loadingOverlay().show();
  ASSERT_TRUE(kit.loading().isShowing());
  EXPECT_EQ(kit.loading().cover()->geometry().size(), window->size());
  EXPECT_TRUE(kit.loading().cover()->isModal());
  Seams::loadingOverlay().dismiss();
  EXPECT_FALSE(kit.loading().isShowing());
  Seams::loadingOverlay().dismiss();  // nothing shown: nothing happens
}

TEST(OverlayKitTest, LoadingOnlyDismissalLeavesTheDialogOpen) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  QPointer<TipDialog> dialog = new TipDialog(window.get(), "提示", "填写中");
  dialog->present();
  Seams::loadingOverlay().show();
  kit.dismissLoadingOnly();
  kit.dismissLoadingOnly();
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
}

// A reply may open a dialog while another call's loading cover is the active
// window: the dialog goes over the window under the cover, not over the
// cover, which is deleted when its call ends and took the dialog along.
TEST(OverlayKitTest, ADialogOpenedWhileTheLoadingCoverIsActiveOutlivesTheCover) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  Seams::loadingOverlay().show();
  QWidget* cover = kit.loading().cover();
  ASSERT_TRUE(cover);
  QApplication::setActiveWindow(cover);
  ASSERT_TRUE(waitUntil([cover] { return QApplication::activeWindow() == cover; }));

  QPointer<TipDialog> dialog = Dialog::presentNew<TipDialog>(QApplication::activeWindow(), "提示", "已提交");
  EXPECT_EQ(dialog->parentWidget(), window.get());
  Seams::loadingOverlay().dismiss();
  drainEvents();
  ASSERT_FALSE(dialog.isNull());
  EXPECT_TRUE(dialog->isVisible());
  dialog->close();
}

TEST(OverlayKitTest, DefaultDismissalTakesLoadingThenNoticeThenDialog) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  QPointer<TipDialog> dialog = new TipDialog(window.get(), "提示", "x");
  dialog->present();
  Seams::toast().toast("notice");
  Seams::loadingOverlay().show();

  EXPECT_TRUE(kit.dismissTop());
  EXPECT_FALSE(kit.loading().isShowing());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(kit.dismissTop());
  EXPECT_TRUE(dialog->isVisible());
  drainEvents();
  EXPECT_TRUE(kit.dismissTop());
  EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
  EXPECT_FALSE(kit.dismissTop());
}

TEST(OverlayKitTest, NavigatorClosesAtMostTheAskedNumberOfDialogs) {
  auto window = makeTestWindow();
  OverlayKit kit(window.get());
  QList<QPointer<TipDialog>> dialogs;
  for (int i = 0; i < 3; ++i) {
    dialogs.append(new TipDialog(window.get(), "提示", QString::number(i)));
    dialogs.last()->present();
  }
  EXPECT_EQ(Seams::navigator().popOverlayRoutes(2), 2);
  EXPECT_TRUE(dialogs[0]->isVisible());
  EXPECT_EQ(Seams::navigator().popOverlayRoutes(2), 1);
  EXPECT_EQ(Seams::navigator().popOverlayRoutes(2), 0);
}

TEST(OverlayKitTest, RestoresThePreviousSeamsWhenItGoes) {
  IToast* before = &Seams::toast();
  {
    auto window = makeTestWindow();
    OverlayKit kit(window.get());
    EXPECT_EQ(&Seams::toast(), &kit.toast());
  }
  EXPECT_EQ(&Seams::toast(), before);
}

}  // namespace
