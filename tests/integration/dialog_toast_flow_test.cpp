// A dialog is a window of its own laid over the main window, its backdrop
// drawn over everything beneath. What a dialog says about its own form (an
// empty deposit, an empty password change opened from the settings) must
// show over it, readable, in both themes, in the real application window
// with its own toast: over the dialog on top, inside it and the screen, and
// still showing when the customer closes that dialog at once.
#include "session_switch_fixture.h"

#include "look_switch.h"

#include "pages/main/window_sizes.h"
#include "pages/mine/pc/deposit/golden_tile.h"
#include "pages/mine/pc/deposit/qd_trade_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/qd_trade_start_golden_page.h"
#include "pages/mine/pc/deposit/trade_startgolden/trade_start_golden_logic.h"
#include "pages/setting/modify_pwd_page.h"
#include "pages/setting/version_info_page.h"
#include "router/my_app.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/overlay/toast_widget.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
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

  // The offline deposit opened from the mine page, its card come from the
  // broker and nothing else filled in; none where it did not open.
  QDTradeStartGoldenPage* openOfflineDeposit() {
    showPage(MainState::kMine);
    if (HasFatalFailure()) return nullptr;
    tap(minePage()->account()->actions()->button(MyAccountLogic::Action::kDeposit));
    auto* chooser = openDialog<QDTradeGoldenPage>();
    if (!chooser) return nullptr;
    tap(chooser->offlineTile());
    auto* deposit = shownDialog<QDTradeStartGoldenPage>();
    if (!deposit || !waitUntil([&] { return deposit->logic()->state()->selectCard.has_value(); }, kRoundTripBoundMs))
      return nullptr;
    return deposit;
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
    QDTradeStartGoldenPage* deposit = openOfflineDeposit();
    ASSERT_TRUE(deposit);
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

// Where a toast over a dialog stands, at the smallest window the client
// allows, the laptop size and a large screen: within the dialog's panel,
// clear of every button it shows, right above its lowest row of them (the
// deposit's 取消 and 提交, the settings' 检查更新), in sight of what the
// customer just pressed. It stood near the window's bottom: over the
// deposit's 提交 at 1366 x 720, about 400 px below the settings at
// 1920 x 1080. It follows the panel when the window's size moves it.
TEST_F(DialogToastFlowTest, AToastOverADialogShowsWithinItAboveItsButtons) {
  signInOnTheScreen(demo());
  ASSERT_FALSE(HasFatalFailure());
  const auto expectAboveTheButtons = [&](Dialog* dialog, const QString& text) {
    Toast* toast = windowToast();
    ASSERT_TRUE(toast);
    ASSERT_TRUE(waitUntil([&] { return toast->currentLabel() && toast->currentLabel()->text() == text; }))
        << (toast->currentLabel() ? toast->currentLabel()->text().toStdString() : "no toast");
    const QLabel* label = toast->currentLabel();
    ASSERT_EQ(label->window(), dialog);
    const auto textOf = [](const QRect& r) {
      return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    const QRect shown(label->mapTo(dialog, QPoint()), label->size());
    const QRect panel = dialog->panel()->geometry();
    EXPECT_TRUE(panel.contains(shown)) << "the toast at " << textOf(shown) << ", the panel at " << textOf(panel);
    int lowestRow = -1;  // the top of the lowest row of buttons in view
    int lowestBottom = -1;
    QList<QRect> buttons;
    for (const QAbstractButton* button : dialog->panel()->findChildren<QAbstractButton*>()) {
      if (!button->isVisible() || button->visibleRegion().isEmpty()) continue;
      const QRect at = button->visibleRegion().boundingRect().translated(button->mapTo(dialog, QPoint()));
      if (!dynamic_cast<const CrossButton*>(button)) buttons << at;
      EXPECT_FALSE(shown.intersects(at)) << "over " << button->metaObject()->className() << " \""
                                         << button->text().toStdString() << "\" at " << textOf(at);
    }
    for (const QRect& at : buttons) lowestBottom = std::max(lowestBottom, at.bottom());
    for (const QRect& at : buttons)
      if (at.bottom() >= lowestBottom - at.height() / 2 && (lowestRow < 0 || at.top() < lowestRow))
        lowestRow = at.top();
    ASSERT_GE(lowestRow, 0) << "no button in view";
    EXPECT_LE(shown.bottom(), lowestRow) << "below the buttons";
    EXPECT_LE(lowestRow - shown.bottom(), 24) << "far above the buttons";
  };
  for (const QSize size : {MyApp::kStartSize, WindowSizes::kOnLaptop, QSize(1920, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
    window->setFixedSize(size);
    drainEvents();
    const QString suffix = QStringLiteral("%1x%2.png").arg(size.width()).arg(size.height());

    QDTradeStartGoldenPage* deposit = openOfflineDeposit();
    ASSERT_TRUE(deposit);
    // Down to 提交, where the window is too small for the whole form.
    if (QScrollArea* scroll = deposit->scrollArea())
      scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    drainEvents();
    tap(deposit->submitButton());
    expectAboveTheButtons(deposit, QStringLiteral("请选择入金币种!"));
    picture(QStringLiteral("dialog_toast_deposit_") + suffix);
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();

    SettingDialog* settings = openSettings();
    ASSERT_TRUE(settings);
    tap(settings->headline()->tabRow()->items().at(3));
    auto* version = dynamic_cast<VersionInfoPage*>(settings->headline()->currentTab());
    ASSERT_TRUE(version);
    tap(version->checkButton());
    expectAboveTheButtons(settings, QStringLiteral("已是最新版本"));
    picture(QStringLiteral("dialog_toast_settings_") + suffix);
    // The window made larger meanwhile: the panel goes to its new middle, the toast with it.
    window->setFixedSize(size + QSize(200, 100));
    drainEvents();
    expectAboveTheButtons(settings, QStringLiteral("已是最新版本"));
    for (Dialog* dialog : Dialog::openDialogs()) dialog->close();
    drainEvents();
  }
}

}  // namespace
