// The settings dialog: its frame, tabs and lifetime, driven by clicks.
#include "pages/setting/setting_dialog.h"
#include "common/build_settings.h"
#include "pages/setting/account_safety_page.h"
#include "pages/setting/authorize_trade_page.h"
#include "pages/setting/basic_info_page.h"
#include "pages/setting/button_segment_page.h"
#include "pages/setting/setting_display_logic.h"
#include "pages/setting/setting_display_page.h"
#include "pages/setting/setting_headline_page.h"
#include "pages/setting/setting_tab_page.h"
#include "pages/setting/un_login_account_page.h"
#include "pages/setting/unopen_account_page.h"
#include "pages/setting/version_info_page.h"
#include "setting_fixture.h"
#include "support/fakes/fake_url_launcher.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/cross_button.h"
#include "widgets/form/input_filter_line_edit.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Opens the settings dialog over a 1000 by 700 window and checks its measures, texts, tab contents
// and the release of its controllers. Tests sign in before calling open, because the tabs show the
// session's user, and then move between tabs with tapTab, which lets pending events run so that
// the current tab can be read straight away. The account tab also loads data, so tests that depend
// on it wait for its loaded flag. Loops over several users or languages close the dialog and drain
// events before opening the next one.
class SettingDialogTest : public SettingFixture {
 protected:
  void SetUp() override {
    SettingFixture::SetUp();
    window.resize(1000, 700);
    window.show();
  }

  SettingDialog* open() {
    auto* dialog = SettingDialog::open(&window);
    // At the window's size the dialog leaves a margin around its 528 by 416 panel, which the tests
    // of outside taps need.
    dialog->resize(window.size());
    drainEvents();
    return dialog;
  }

  static void tapTab(SettingDialog* dialog, int index) {
    // The indexes run from 0 to 3: basic information, account, display, version.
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
  // QRect's bottom() is the last row inside the rectangle, one less than top plus height, hence
  // the + 1. The three parts add up to 377 px, which leaves 39 of the panel's 416.
  EXPECT_LE(dialog->headline()->geometry().bottom() + 1, 416);
  const QList<QWidget*> items = dialog->headline()->tabRow()->items();
  ASSERT_EQ(items.size(), 4);
  int right = 0;
  for (QWidget* item : items) {
    EXPECT_EQ(item->size(), QSize(132, 30));
    right = std::max(right, item->geometry().right() + 1);
  }
  // Four tabs of 132 px fill the 528 px of the panel without a gap or an overlap.
  EXPECT_EQ(right, 528);
  const QString selectedStyle = items[0]->findChild<QLabel*>("segmentTitle")->styleSheet();
  EXPECT_TRUE(selectedStyle.contains("#fcbd31")) << selectedStyle.toStdString();
  EXPECT_FALSE(items[1]->findChild<QLabel*>("segmentTitle")->styleSheet().contains("#fcbd31"));
  EXPECT_EQ(dialog->headline()->currentTab()->height(), 346);
}

TEST_F(SettingDialogTest, EnglishTitlesFitTheirTabs) {
  // The locale is set before the dialog is built, so this covers texts created in English;
  // switching an open dialog is tested separately.
  Texts::setLocale(QStringLiteral("en_US"));
  signIn();
  SettingDialog* dialog = open();
  const QStringList expected{"Basic info", "Account setting", "Display setting", "Version info"};
  for (int i = 0; i < 4; ++i) {
    auto* title = dialog->headline()->tabRow()->items()[i]->findChild<QLabel*>("segmentTitle");
    EXPECT_EQ(title->text(), expected[i]);
    // With 19 px set aside, a title may take up to 113 of the tab's 132 px.
    EXPECT_LE(title->sizeHint().width() + 16 + 3, 132) << expected[i].toStdString();
  }
  EXPECT_EQ(dialog->titleBar()->titleLabel()->text(), "Set");
}

// Each visible text of the dialog's panel with where it lies, sorted.
QStringList shownTexts(const SettingDialog* dialog) {
  QStringList texts;
  for (const QWidget* w : dialog->panel()->findChildren<QWidget*>()) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(w)) text = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) text = button->text();
    // isVisibleTo looks at the widgets up to the panel, so texts on tabs that are not in front are
    // left out whether or not the dialog itself is on screen.
    if (text.isEmpty() || !w->isVisibleTo(dialog->panel())) continue;
    const QRect at(w->mapTo(dialog->panel(), QPoint()), w->size());
    texts << QStringLiteral("\"%1\" %2,%3 %4x%5").arg(text).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
  }
  // Sorting removes the order in which the widgets were created, which may differ between a
  // retitled dialog and a fresh one.
  texts.sort();
  return texts;
}

// The language is chosen on this dialog's display tab: the open dialog
// retitles itself and its tab row, and every tab built before the choice
// shows what a dialog opened in that language shows, texts and places alike.
TEST_F(SettingDialogTest, ALanguageChosenInItRetitlesTheOpenDialogAndItsTabs) {
  signIn();
  SettingDialog* dialog = open();
  const auto everyTab = [this](SettingDialog* shown) {
    QStringList texts;
    for (int tab = 0; tab < 4; ++tab) {
      tapTab(shown, tab);
      // The account tab fills itself after loading; a snapshot taken earlier could lack texts and
      // differ from the next one by chance.
      if (auto* safety = dynamic_cast<AccountSafetyPage*>(shown->headline()->currentTab())) {
        EXPECT_TRUE(waitUntil([safety] { return safety->logic()->state()->loaded; }));
      }
      drainEvents();
      texts << shownTexts(shown);
    }
    return texts;
  };
  // This first walk builds all four tabs in the starting language. Without it they would be built
  // after the choice, and nothing would have to retitle itself.
  everyTab(dialog);
  // Choice 1 has to leave the Chinese locale and choice 0 to return to it, so both directions are
  // covered.
  for (const int choice : {1, 0}) {
    SCOPED_TRACE(choice);
    // everyTab ends on the version tab, so the display tab must be brought to the front again
    // before its choices can be clicked.
    tapTab(dialog, 2);
    auto* display = dynamic_cast<SettingDisplayPage*>(dialog->headline()->currentTab());
    ASSERT_NE(display, nullptr);
    RadioListTileSuper* language = display->languageChoices().at(choice);
    QTest::mouseClick(language, Qt::LeftButton, {}, language->rect().center());
    ASSERT_TRUE(waitUntil([choice] { return Texts::isChineseLocale() == (choice == 0); }));
    drainEvents();
    EXPECT_EQ(dialog->titleBar()->titleLabel()->text().toStdString(), Texts::tr(QStringLiteral("设置")).toStdString());
    const QString switched = everyTab(dialog).join(u'\n');
    dialog->close();
    drainEvents();
    dialog = open();
    // The walk over the fresh dialog gives the reference and also builds its tabs, which the next
    // round then needs to have been built before its own choice.
    EXPECT_EQ(switched.toStdString(), everyTab(dialog).join(u'\n').toStdString());
  }
}

TEST_F(SettingDialogTest, EveryOpeningStartsOnTheFirstTab) {
  signIn();
  SettingDialog* dialog = open();
  tapTab(dialog, 3);
  EXPECT_NE(dynamic_cast<VersionInfoPage*>(dialog->headline()->currentTab()), nullptr);
  dialog->close();
  drainEvents();
  SettingDialog* again = open();
  // The index and the page are both checked: the last tab of the previous dialog must not be
  // remembered in either.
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
  // One tap on the selected tab, then a move away and back: the controller has to survive both,
  // and the registry must still hand out the same one.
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
  // The form gets the window's size too, so that the point (3, 3) lies on its backdrop and not on
  // its panel.
  form->resize(window.size());
  QTest::mouseClick(form, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_TRUE(Dialog::openDialogs().contains(form));
  // The form is closed explicitly before the same tap is tried on the settings dialog, which does
  // close on it.
  form->close();
  QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
  drainEvents();
  EXPECT_TRUE(Dialog::openDialogs().isEmpty());
}

TEST_F(SettingDialogTest, ClosingReleasesTheTabControllers) {
  signIn();
  SettingDialog* dialog = open();
  // Controllers of the other tabs exist once their tab has been shown, so each is visited; the
  // basic tab's exists from the opening.
  for (int tab : {1, 2, 3}) tapTab(dialog, tab);
  // A QPointer turns null when its object is deleted, so the later check proves that the
  // controller is gone and not just unregistered.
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
  // 2 is a logged-in trade account and shows neither placeholder, 1 shows the login placeholder, 0
  // the one for opening an account. The launcher spans the rounds, but just the last one clicks,
  // so it holds exactly one address.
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
  // The default user has state 0 and sees the section; either state 2 or organUserType 1 alone
  // hides it.
  const Case cases[] = {{{}, true}, {{{"state", 2}}, false}, {{{"organUserType", 1}}, false}};
  for (const Case& c : cases) {
    signIn(c.user);
    SettingDialog* dialog = open();
    tapTab(dialog, 1);
    auto* safety = dynamic_cast<AccountSafetyPage*>(dialog->headline()->currentTab());
    // A null button before loading would not tell a hidden section from one that has not been
    // built yet.
    ASSERT_TRUE(waitUntil([&] { return safety->logic()->state()->loaded; }));
    drainEvents();
    EXPECT_EQ(safety->closeAccountButton() != nullptr, c.shown);
    dialog->close();
    drainEvents();
  }
}

TEST_F(SettingDialogTest, AuthorisationSwitchFollowsTheDialogsResult) {
  // State 2 means not granted, so the switch starts off.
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
  // The switch turns on after the password dialog reports success, not at the click on it. The
  // broker's own record is checked afterwards, so that the switch is not the sole evidence.
  ASSERT_TRUE(waitUntil([&] { return safety->grantSwitch()->property("on").toBool(); }));
  EXPECT_TRUE(book->grantLogin());
}

}  // namespace
