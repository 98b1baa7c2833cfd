/*
 * Taps two option widgets in a test window: a confirmation dialog and a chip that can show a tick.
 * Both report through callbacks, which the tests count. A dialog built directly leaves closing to
 * its button callbacks, while one made by `ask` closes itself, and the chip leaves its tick to its
 * owner.
 */
#include "pages/trade/pc/trade_options/widget/choose_button_page.h"
#include "pages/trade/pc/trade_options/widget/custom_ruvo_dialog.h"
#include "support/scoped_customer_config.h"
#include "utils/translation/texts.h"
#include "widgets/controls/ruvo_button_page.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/widget_test_window.h"

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

class CustomRuvoDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected texts are Chinese, so the locale is fixed here and cleared again in TearDown.
    Texts::setLocale(QStringLiteral("zh_CN"));
    window = makeTestWindow();
  }
  void TearDown() override {
    if (dialog) dialog->close();
    drainEvents();
    Texts::clearLocale();
  }

  void open(std::function<void()> onCancel, std::function<void()> onConfirm) {
    dialog = new CustomRuvoDialog(window.get(), std::move(onCancel), std::move(onConfirm), QStringLiteral("标题"),
                                  QStringLiteral("当前可用本金可能不足以覆盖期权费，\n是否继续下单？"));
    dialog->present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
  }
  // A closed dialog may be hidden or already deleted, and both count. The null test comes first so
  // that a deleted one is not dereferenced.
  bool closed() const { return dialog.isNull() || !dialog->isVisible(); }

  // The dialog's title bar reads the customer's look.
  ScopedCustomerConfig customer;
  // Declared after `customer` and so destroyed before it: the customer's configuration outlasts
  // the window and the dialogs in it.
  std::unique_ptr<QWidget> window;
  QPointer<CustomRuvoDialog> dialog;
  int cancels = 0, confirms = 0;
};

TEST_F(CustomRuvoDialogTest, ShowsTheFixedTitleTheMessageAndTheSizes) {
  open([] {}, [] {});
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "提示");  // whatever the caller passes
  EXPECT_EQ(dialog->message()->text(), "当前可用本金可能不足以覆盖期权费，\n是否继续下单？");
  // Plain text keeps the line break in the message; as rich text it would collapse into a space.
  EXPECT_EQ(dialog->message()->textFormat(), Qt::PlainText);
  EXPECT_EQ(dialog->panel()->size(), QSize(360, 200));
  EXPECT_EQ(dialog->cancelButton()->text(), "取消");
  EXPECT_EQ(dialog->confirmButton()->text(), "确定");
  EXPECT_EQ(dialog->cancelButton()->size(), QSize(80, 26));
  // QRect::right() is the last pixel inside, hence the − 1. With cancel at 0 to 79 and confirm
  // starting at 96, the gap is 96 − 79 − 1 = 16.
  EXPECT_EQ(dialog->confirmButton()->geometry().left() - dialog->cancelButton()->geometry().right() - 1, 16);
}

TEST_F(CustomRuvoDialogTest, ButtonsRunOnlyTheirActionAndLeaveClosingToIt) {
  open([this] { ++cancels; }, [this] { ++confirms; });
  tap(dialog->cancelButton());
  tap(dialog->confirmButton());
  EXPECT_EQ(cancels, 1);
  EXPECT_EQ(confirms, 1);
  EXPECT_FALSE(closed());  // neither action closed it
}

TEST_F(CustomRuvoDialogTest, CrossAndATapOutsideCloseWithoutEitherAction) {
  open([this] { ++cancels; }, [this] { ++confirms; });
  tap(dialog->titleBar()->closeButton());
  EXPECT_TRUE(waitUntil([this] { return closed(); }));

  open([this] { ++cancels; }, [this] { ++confirms; });
  // The point (5, 5) of the dialog lies outside its panel.
  tap(dialog.data(), QPoint(5, 5));
  EXPECT_TRUE(waitUntil([this] { return closed(); }));
  EXPECT_EQ(cancels + confirms, 0);
}

// Unlike the plain constructor, `ask` takes just the confirm action and closes the dialog on
// either button.
TEST_F(CustomRuvoDialogTest, AskClosesOnCancelAndConfirmsOnce) {
  int sent = 0;
  dialog = CustomRuvoDialog::ask(window.get(), QStringLiteral("m"), [&] { ++sent; });
  tap(dialog->cancelButton());
  EXPECT_TRUE(waitUntil([this] { return closed(); }));
  EXPECT_EQ(sent, 0);

  dialog = CustomRuvoDialog::ask(window.get(), QStringLiteral("m"), [&] { ++sent; });
  // The button is fetched once and clicked twice with no event loop between, as in a fast double
  // click. It must survive the first click, and the second must not send again.
  RuvoButtonPage* confirm = dialog->confirmButton();
  confirm->click();
  confirm->click();
  EXPECT_EQ(sent, 1);
  EXPECT_TRUE(waitUntil([this] { return closed(); }));
}

// The tap runs the callback and nothing more; the picture changes when the owner calls setTicked.
TEST(ChooseButtonPageTest, ATapReportsAndNeverChangesTheTick) {
  auto window = makeTestWindow();
  int taps = 0;
  auto* chip = new ChooseButtonPage(
      QStringLiteral("90%"), false, [&] { ++taps; }, window.get());
  chip->show();
  EXPECT_EQ(chip->size(), QSize(90, 35));
  tap(chip, QPoint(80, 30));  // anywhere in the box
  EXPECT_EQ(taps, 1);
  EXPECT_FALSE(chip->ticked());
  // Either variant of the unticked picture is accepted, the plain or the light one.
  EXPECT_TRUE(chip->imagePath().endsWith("icon_unselect.png") || chip->imagePath().endsWith("icon_unselect_light.png"));
  chip->setTicked(true);
  EXPECT_TRUE(chip->imagePath().contains("icon_select"));
  EXPECT_FALSE(chip->imagePath().contains("unselect"));
}
