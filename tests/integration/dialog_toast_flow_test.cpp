// A dialog is a window of its own laid over the main window, its backdrop
// drawn over everything beneath. What a dialog says about its own form (an
// empty deposit, an empty password change opened from the settings) must
// show over it, readable, in both themes, in the real application window
// with its own toast: over the dialog on top, inside it and the screen, and
// still showing when the customer closes that dialog at once.
#include "session_switch_fixture.h"

#include "look_switch.h"

#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/setting/modify_pwd_page.h"
#include "router/my_app.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/overlay/toast_widget.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>

#include <functional>

namespace {

class DialogToastFlowTest : public SessionSwitchFixture {
 protected:
  void SetUp() override {
    SessionSwitchFixture::SetUp();
    if (HasFatalFailure()) return;
    ThemeUtils::setRebuildHook(&MyApp::rebuildAll);
    folder =
        qEnvironmentVariableIsSet("QD_TRADE_PICTURES") ? qEnvironmentVariable("QD_TRADE_PICTURES") : scratch.path();
  }
  void TearDown() override {
    ThemeUtils::setRebuildHook({});
    SessionSwitchFixture::TearDown();
  }

  // Signed in, the window filling the screen as it does on a small display.
  void signInOnTheScreen(const SessionCustomer& who) {
    signIn(who);
    if (HasFatalFailure()) return;
    window->setGeometry(window->screen()->availableGeometry());
    drainEvents();
  }

  // The application window's own toast (its overlay kit installed it).
  static Toast* windowToast() { return dynamic_cast<Toast*>(&Seams::toast()); }

  // The toast shows `text` on top of `dialog`, the dialog on top, all of
  // the toast inside the dialog and on the screen.
  void expectShownOver(Dialog* dialog, const QString& text) {
    Toast* toast = windowToast();
    ASSERT_TRUE(toast);
    ASSERT_TRUE(waitUntil([&] { return toast->currentLabel() && toast->currentLabel()->text() == text; }))
        << (toast->currentLabel() ? toast->currentLabel()->text().toStdString() : "no toast");
    const QLabel* label = toast->currentLabel();
    ASSERT_FALSE(Dialog::openDialogs().isEmpty());
    EXPECT_EQ(Dialog::openDialogs().last(), dialog) << "the dialog is on top";
    EXPECT_EQ(label->window(), dialog) << "the toast lies on the dialog, not under it";
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).last(), label)
        << "nothing of the dialog over it";
    const QRect shown(label->mapToGlobal(QPoint(0, 0)), label->size());
    EXPECT_TRUE(QRect(dialog->mapToGlobal(QPoint(0, 0)), dialog->size()).contains(shown));
    EXPECT_TRUE(dialog->screen()->geometry().contains(shown));
  }

  // What the screen shows: the window and every dialog open over it, each
  // where it lies, saved as `name`.
  void picture(const QString& name) {
    drainEvents();
    QImage screen(window->size(), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    painter.drawPixmap(0, 0, window->grab());
    for (Dialog* dialog : Dialog::openDialogs())
      painter.drawPixmap(window->mapFromGlobal(dialog->mapToGlobal(QPoint(0, 0))), dialog->grab());
    painter.end();
    EXPECT_TRUE(screen.save(QDir(folder).filePath(name)));
  }

  // Signed in as the demo customer, `step` runs in the light theme and then
  // in the dark one (the theme's name given), the dialogs closed after each.
  void inBothThemes(const std::function<void(const QString& theme)>& step) {
    signInOnTheScreen(demo());
    ASSERT_FALSE(HasFatalFailure());
    const struct {
      const char* theme;
      qint64 topicColor;
    } looks[] = {{"light", 1}, {"dark", 2}};
    for (const auto& look : looks) {
      SCOPED_TRACE(look.theme);
      ASSERT_TRUE(switchLook(look.topicColor, "zh_CN"));
      step(QString::fromLatin1(look.theme));
      if (HasFatalFailure()) return;
      for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
      drainEvents();
    }
  }

  QTemporaryDir scratch;
  QString folder;
};

// The offline deposit submitted empty.
TEST_F(DialogToastFlowTest, AnEmptyDepositSaysSoOverTheDepositDialog) {
  inBothThemes([&](const QString& theme) {
    showPage(MainState::kMine);
    tap(minePage()->account()->actions()->button(MyAccountLogic::Action::kDeposit));
    auto* chooser = openDialog<QDTradeGoldenPage>();
    ASSERT_TRUE(chooser);
    tap(chooser->offlineTile());
    auto* deposit = shownDialog<QDTradeStartGoldenPage>();
    ASSERT_TRUE(deposit);
    // The card arrives from the broker; the form is empty otherwise.
    ASSERT_TRUE(waitUntil([&] { return deposit->logic()->state()->selectCard.has_value(); }, kRoundTripBoundMs));
    tap(deposit->submitButton());
    expectShownOver(deposit, QStringLiteral("请选择入金币种!"));
    picture(QStringLiteral("dialog_toast_deposit_%1.png").arg(theme));
  });
}

// The login password change, opened over the settings, confirmed empty;
// closed by its cross at once, its message stays on the settings.
TEST_F(DialogToastFlowTest, AnEmptyPasswordChangeSaysSoOverItAndTheSettingsKeepTheMessage) {
  inBothThemes([&](const QString& theme) {
    SettingDialog* settings = openSettings();
    ASSERT_TRUE(settings);
    AccountSafetyPage* safety = accountSafety(settings);
    ASSERT_TRUE(safety);
    ASSERT_TRUE(waitUntil([&] { return safety->loginPwdButton() && safety->loginPwdButton()->isVisible(); }));
    tap(safety->loginPwdButton());
    auto* password = shownDialog<ModifyPwdPage>();
    ASSERT_TRUE(password);
    tap(password->confirmButton());
    expectShownOver(password, QStringLiteral("请输入旧密码"));
    picture(QStringLiteral("dialog_toast_password_%1.png").arg(theme));

    CrossButton* cross = nullptr;
    for (QWidget* child : password->panel()->findChildren<QWidget*>())
      if (auto* found = dynamic_cast<CrossButton*>(child); found && found->isVisible()) cross = found;
    ASSERT_TRUE(cross);
    tap(cross);
    ASSERT_TRUE(waitUntil([&] { return Dialog::openDialogs().last() == settings; }));
    expectShownOver(settings, QStringLiteral("请输入旧密码"));
    picture(QStringLiteral("dialog_toast_password_closed_%1.png").arg(theme));
  });
}

}  // namespace
