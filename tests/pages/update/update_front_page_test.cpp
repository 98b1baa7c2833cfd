/*
 * Checks the update prompt laid over a window: its layout in the optional and the forced form, its
 * text per language, and what its buttons do. open() presents a prompt for an offer, tap() clicks
 * and lets the resulting events run, and the test then looks at the widgets or at what the fakes
 * recorded. The launcher, the clock and the exit are fakes, so a hand-over can be followed to its
 * end without starting a program or ending the test process.
 */
#include "pages/update/update_front_page.h"
#include "pages/update/update_front_logic.h"
#include "pages/update/update_test_support.h"
#include "support/double_click.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_process_launcher.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/dialog/dialog_button.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class UpdateFrontPageTest : public ::testing::Test {
 protected:
  // The window must be on screen before a prompt is presented over it.
  void SetUp() override {
    window = std::make_unique<QWidget>();
    window->resize(900, 700);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    // The pointer is null if the prompt was already deleted during the test, so a prompt still
    // open is closed here and its events are run before the members go.
    if (page) page->close();
    drainEvents();
  }

  // Presents a prompt and remembers it in `page`. It uses EXPECT because GoogleTest's ASSERT
  // macros do not fit a function that returns a value.
  UpdateFrontPage* open(bool force, const QString& versionName = "V2.3.0") {
    UpdateOffer offer;
    offer.force = force;
    offer.versionName = versionName;
    offer.url = "https://dl.example.com/c.zip";
    page = UpdateFrontPage::presentOver(window.get(), offer);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(page.data()));
    drainEvents();
    return page;
  }

  // The point (-1, -1) stands for the widget's centre; any other point is used as given.
  static void tap(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at == QPoint(-1, -1) ? widget->rect().center() : at);
    drainEvents();
  }

  // Members are destroyed in reverse order, so the window and its children go before the launcher
  // and the environment they may still use.
  UpdateHandOffEnvironment env;
  FakeProcessLauncher launcher;
  std::unique_ptr<QWidget> window;
  QPointer<UpdateFrontPage> page;
};

TEST_F(UpdateFrontPageTest, OptionalPromptHasTheCrossAndBothButtons) {
  UpdateFrontPage* prompt = open(false);
  EXPECT_EQ(prompt->panel()->size(), QSize(334, 323));
  EXPECT_EQ(prompt->panel()->geometry().center(), prompt->rect().center());
  ASSERT_TRUE(prompt->closeButton());
  EXPECT_EQ(prompt->closeButton()->width(), 18);
  ASSERT_TRUE(prompt->laterButton());
  EXPECT_EQ(prompt->laterButton()->text(), "不再提醒");
  EXPECT_EQ(prompt->updateButton()->text(), "立即更新");
  // QRect::right() is the last pixel inside the button, so the extra 1 makes this the true gap of
  // 16 px.
  EXPECT_EQ(prompt->updateButton()->x() - prompt->laterButton()->geometry().right() - 1, 16);
  EXPECT_TRUE(prompt->dismissibleByShortcut());
}

TEST_F(UpdateFrontPageTest, ForcedPromptHasOneButtonBetweenWideInsets) {
  UpdateFrontPage* prompt = open(true);
  EXPECT_EQ(prompt->closeButton(), nullptr);
  EXPECT_EQ(prompt->laterButton(), nullptr);
  const QRect button = prompt->updateButton()->geometry();
  EXPECT_EQ(button.left(), 127);
  // Equal insets of 127 px in the 334 px panel leave 334 - 254 = 80 px for the button.
  EXPECT_EQ(334 - button.right() - 1, 127);
  // Neither F6 (through the dialog layer) nor Escape nor a tap outside closes it.
  EXPECT_FALSE(prompt->dismissibleByShortcut());
  QTest::keyClick(prompt, Qt::Key_Escape);
  tap(prompt, QPoint(5, 5));
  drainEvents();
  // `page` turns null when the prompt is deleted, so this must hold before it is asked whether it
  // is visible.
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->isVisible());
}

TEST_F(UpdateFrontPageTest, LineShowsTheVersionNameAsWrittenInTheUsersLanguage) {
  const struct {
    const char* locale;
    const char* version;
    const char* line;
  } cases[] = {
      {"zh_CN", "", "发现版本可更新，推荐下载最新版本使用"},
      {"zh_CN", "V2.3.0", "发现版本可更新，推荐下载最新版本V2.3.0使用"},
      {"en_US", "V2.3.0", "A new version is available. We recommend updating to version V2.3.0."},
  };
  for (const auto& c : cases) {
    // The language is set before the prompt is built, since the line is read right after opening.
    Texts::setLocale(QString::fromLatin1(c.locale));
    EXPECT_EQ(open(false, c.version)->line()->text(), QString::fromUtf8(c.line)) << c.locale << c.version;
    page->close();
  }
}

// "Update now" is wider than the forced button's 80 px: the button grows,
// centred, and shows its whole text.
TEST_F(UpdateFrontPageTest, TheForcedButtonHoldsItsEnglishText) {
  Texts::setLocale(QStringLiteral("en_US"));
  UpdateFrontPage* prompt = open(true);
  QPushButton* button = prompt->updateButton();
  EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 2 * DialogButton::kTextInset);
  // The left and right insets may differ by one pixel, because an odd remainder cannot be split
  // evenly.
  EXPECT_LE(qAbs(button->geometry().left() - (334 - button->geometry().right() - 1)), 1);
}

TEST_F(UpdateFrontPageTest, LaterAndCrossCloseAndEndTheController) {
  for (bool useCross : {false, true}) {
    UpdateFrontPage* prompt = open(false);
    // Watches the controller without owning it, so the test can see that it is deleted along with
    // the prompt.
    QPointer<UpdateFrontLogic> logic = prompt->logic();
    // The cast gives both branches of the conditional one common pointer type.
    tap(useCross ? static_cast<QWidget*>(prompt->closeButton()) : prompt->laterButton());
    EXPECT_TRUE(waitUntil([&] { return page.isNull() && logic.isNull(); }));
  }
  // Closing by either way must start no updater and write no address.
  EXPECT_TRUE(launcher.starts.isEmpty());
  EXPECT_FALSE(env.updateUrlContent().has_value());
}

TEST_F(UpdateFrontPageTest, UpdateNowHandsOverOnceAndKeepsThePromptUp) {
  UpdateFrontPage* prompt = open(true);
  doubleClick(prompt->updateButton());
  // Both clicks reach the same prompt, but the second finds the hand-over already started.
  EXPECT_EQ(launcher.starts.size(), 1);
  EXPECT_EQ(env.updateUrlContent(), QByteArray("https://dl.example.com/c.zip"));
  EXPECT_TRUE(page && page->isVisible());
  env.clock.advance(UpdateFrontLogic::kExitDelayMs);
  // The prompt stays up until the delay has passed; the client then ends once, with exit code 0.
  EXPECT_EQ(env.exits, QList<int>{0});
}

}  // namespace
