// The settings dialog: its frame, tabs and lifetime, driven by clicks.
#include "pages/setting/setting_dialog.h"
#include "common/build_settings.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/setting_tab_page.h"
#include "pages/setting/un_login_account_page.h"
#include "pages/setting/unopen_account_page.h"
#include "pages/setting/version_info_page.h"
#include "setting_fixture.h"
#include "support/fakes/fake_url_launcher.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QLabel>
#include <QPushButton>

namespace {

class SettingDialogTest : public SettingFixture {
 protected:
  void SetUp() override {
    SettingFixture::SetUp();
    window.resize(1000, 700);
    window.show();
  }

  SettingDialog* open() {
    auto* dialog = SettingDialog::open(&window);
    dialog->resize(window.size());
    drainEvents();
    return dialog;
  }

  static void tapTab(SettingDialog* dialog, int index) {
    QWidget* item = dialog->headline()->tabRow()->items().at(index);
    QTest::mouseClick(item, Qt::LeftButton, {}, item->rect().center());
    drainEvents();
  }

  QWidget window;
};

TEST_F(SettingDialogTest, TabRowFillsTheDialogAndMarksTheSelectedTab) {
  signIn();
  SettingDialog* dialog = open();
  EXPECT_EQ(dialog->panel()->size(), QSize(528, 416));
  // The tab row, the divider and the whole tab page fit: none is cut by a pixel.
  EXPECT_EQ(dialog->headline()->height(), 30 + 1 + 346);
  EXPECT_EQ(dialog->headline()->currentTab()->height(), 346);
  EXPECT_LE(dialog->headline()->geometry().bottom() + 1, 416);
  const QList<QWidget*> items = dialog->headline()->tabRow()->items();
  ASSERT_EQ(items.size(), 4);
  int right = 0;
  for (QWidget* item : items) {
    EXPECT_EQ(item->size(), QSize(132, 30));
    right = std::max(right, item->geometry().right() + 1);
  }
  EXPECT_EQ(right, 528);
  const QString selectedStyle = items[0]->findChild<QLabel*>("segmentTitle")->styleSheet();
  EXPECT_TRUE(selectedStyle.contains("#fcbd31")) << selectedStyle.toStdString();
  EXPECT_FALSE(items[1]->findChild<QLabel*>("segmentTitle")->styleSheet().contains("#fcbd31"));
  EXPECT_EQ(dialog->headline()->currentTab()->height(), 346);
}

TEST_F(SettingDialogTest, EnglishTitlesFitTheirTabs) {
  Texts::setLocale(QStringLiteral("en_US"));
  signIn();
  SettingDialog* dialog = open();
  const QStringList expected{"Basic info", "Account setting", "Display setting", "Version info"};
  for (int i = 0; i < 4; ++i) {
    auto* title = dialog->headline()->tabRow()->items()[i]->findChild<QLabel*>("segmentTitle");
    EXPECT_EQ(title->text(), expected[i]);
    EXPECT_LE(title->sizeHint().width() + 16 + 3, 132) << expected[i].toStdString();
  }
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "Set");
}

TEST_F(SettingDialogTest, EveryOpeningStartsOnTheFirstTab) {
  signIn();
  SettingDialog* dialog = open();
  tapTab(dialog, 3);
  EXPECT_NE(dynamic_cast<VersionInfoPage*>(dialog->headline()->currentTab()), nullptr);
  dialog->close();
  drainEvents();
  SettingDialog* again = open();
  EXPECT_EQ(again->headline()->logic()->state()->segSelectIndex, 0);
  EXPECT_NE(dynamic_cast<BasicInfoPage*>(again->headline()->currentTab()), nullptr);
}

TEST_F(SettingDialogTest, TappingTheSelectedTabKeepsItsController) {
  signIn();
  SettingDialog* dialog = open();
  tapTab(dialog, 1);
  auto* safety = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab());
  ASSERT_NE(safety, nullptr);
  AccountSafetyLogic* logic = safety->logic();
  tapTab(dialog, 1);
  tapTab(dialog, 2);
  tapTab(dialog, 1);
  EXPECT_EQ(dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab())->logic(), logic);
  EXPECT_EQ(ControllerRegistry::find<AccountSafetyLogic>(), logic);
}

TEST_F(SettingDialogTest, ATapOutsideClosesItButNotTheDialogsItOpened) {
  signIn();
  SettingDialog* dialog = open();
  tapTab(dialog, 1);
  auto* safety = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab());
  click(safety->loginPwdButton());
  ASSERT_TRUE(waitUntil([] { return Dialog::openDialogs().size() == 2; }));
  Dialog* form = Dialog::openDialogs().last();
  form->resize(window.size());
  QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(Dialog::openDialogs().contains(form));
  form->close();
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  drainEvents();
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
}

TEST_F(SettingDialogTest, ClosingReleasesTheTabControllers) {
  signIn();
  SettingDialog* dialog = open();
  for (int tab : {1, 2, 3}) tapTab(dialog, tab);
  QPointer<BasicInfoLogic> basic = ControllerRegistry::find<BasicInfoLogic>();
  ASSERT_TRUE(basic);
  EXPECT_TRUE(basic->isSubscribed());
  click(dialog->titleBar()->closeButton());
  drainEvents();
  EXPECT_FALSE(basic);
  EXPECT_FALSE(ControllerRegistry::isRegistered<AccountSafetyLogic>());
  EXPECT_FALSE(ControllerRegistry::isRegistered<SettingDisplayLogic>());
  EXPECT_FALSE(ControllerRegistry::isRegistered<VersionInfoLogic>());
  EXPECT_FALSE(ControllerRegistry::isRegistered<SettingHeadlineLogic>());
}

TEST_F(SettingDialogTest, AccountTabFollowsTheTradeAccountLogin) {
  FakeUrlLauncher launcher;
  for (int loginType : {2, 1, 0}) {
    signIn({}, loginType);
    SettingDialog* dialog = open();
    tapTab(dialog, 1);
    QWidget* body = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab())->body();
    EXPECT_EQ(dynamic_cast<UnLoginAccountPage*>(body) != nullptr, loginType == 1);
    EXPECT_EQ(dynamic_cast<UnopenAccountPage*>(body) != nullptr, loginType == 0);
    if (auto* unopen = dynamic_cast<UnopenAccountPage*>(body)) {
      click(unopen->button());
      EXPECT_EQ(launcher.opened, QStringList{BuildSettings::current().openAccountUrl});
    }
    dialog->close();
    drainEvents();
  }
}

// In English the placeholders' buttons grow to hold their longer texts.
TEST_F(SettingDialogTest, AccountPlaceholderButtonsHoldTheirEnglishTexts) {
  Texts::setLocale(QStringLiteral("en_US"));
  for (int loginType : {1, 0}) {
    signIn({}, loginType);
    SettingDialog* dialog = open();
    tapTab(dialog, 1);
    QWidget* body = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab())->body();
    auto* button = body->findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), loginType == 1 ? "Log in to trading account" : "Open an account");
    // The style sheet pads the text 10 px each side.
    EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 20) << loginType;
    dialog->close();
    drainEvents();
  }
}

TEST_F(SettingDialogTest, ClosingSectionOnlyForUsersWhoMayClose) {
  struct Case {
    QJsonObject user;
    bool shown;
  };
  const Case cases[] = {{{}, true}, {{{"state", 2}}, false}, {{{"organUserType", 1}}, false}};
  for (const Case& c : cases) {
    signIn(c.user);
    SettingDialog* dialog = open();
    tapTab(dialog, 1);
    auto* safety = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab());
    ASSERT_TRUE(waitUntil([&] { return safety->logic()->state()->loaded; }));
    drainEvents();
    EXPECT_EQ(safety->closeAccountButton() != nullptr, c.shown);
    dialog->close();
    drainEvents();
  }
}

TEST_F(SettingDialogTest, AuthorisationSwitchFollowsTheDialogsResult) {
  signIn({{"grantLoginState", 2}});
  SettingDialog* dialog = open();
  tapTab(dialog, 1);
  auto* safety = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab());
  ASSERT_TRUE(waitUntil([&] { return safety->logic()->state()->loaded; }));
  drainEvents();
  EXPECT_FALSE(safety->grantSwitch()->property("on").toBool());
  click(safety->grantSwitch());
  ASSERT_TRUE(waitUntil([] { return Dialog::openDialogs().size() == 2; }));
  auto* authorize = dynamic_cast<AuthorizeTradePage*>(Dialog::openDialogs().last());
  ASSERT_NE(authorize, nullptr);
  authorize->passwordField()->setText(QString::fromLatin1(DemoAccount::kTradePassword));
  click(authorize->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return safety->grantSwitch()->property("on").toBool(); }));
  EXPECT_TRUE(book->grantLogin());
}

}  // namespace
