/*
 * Checks the version row with its update query, and the language and theme choices of the display
 * tab, by clicking the widgets. An update check first puts the reply into the fixture's book, then
 * clicks, waits for the running number of requests and reads the toast or the open prompt. A
 * language or theme test clicks a tile and waits until a DisplayChanges listener or the locale
 * shows the switch. Preferences and the skin override are set before the page is built, because
 * the page's first state depends on them.
 */
#include "pages/setting/setting_display_page.h"
#include "pages/setting/version_info_page.h"
#include "pages/update/update_front_page.h"
#include "setting_fixture.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "widgets/controls/radio_list_tile_super.h"
#include "widgets/dialog/cross_button.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

const QString kVersionPath = QStringLiteral("FinanceAppAPI/version/queryAppVersion");

class VersionDisplayTest : public SettingFixture {
 protected:
  void SetUp() override {
    SettingFixture::SetUp();
    window.resize(1000, 700);
    window.show();
  }
  // The override is static and outlives the test. Left at false, it would let a later page show
  // theme choices where the language test expects none.
  void TearDown() override {
    SettingDisplayLogic::setHideSkinSettingOverride(std::nullopt);
    SettingFixture::TearDown();
  }

  // Call it before the click, since the query started by the click is answered with what the book
  // holds.
  void answerVersion(const char* hasNew, const char* force) {
    book->version = QJsonObject{{"hasNewVersion", hasNew},
                                {"forceUpdate", force},
                                {"versionName", "V2.0.0"},
                                {"versionNo", 200},
                                {"url", "https://dl.example.com/c.zip"}};
  }

  // Searches the open dialogs by type and answers null when no update prompt is among them, so it
  // also serves to check that a prompt has closed.
  UpdateFrontPage* prompt() const {
    for (Dialog* dialog : Dialog::openDialogs())
      if (auto* page = dynamic_cast<UpdateFrontPage*>(dialog)) return page;
    return nullptr;
  }

  QWidget window;
};

TEST_F(VersionDisplayTest, VersionRowShowsTheCustomersVersion) {
  VersionInfoPage page(&window);
  EXPECT_EQ(page.versionLabel()->text(), "版本：1.0.3");
}

TEST_F(VersionDisplayTest, CheckUpdateAnswers) {
  signIn();
  auto* page = new VersionInfoPage(&window);
  answerVersion("0", "0");
  click(page->checkButton());
  ASSERT_TRUE(awaitRequests(kVersionPath));
  EXPECT_EQ(toast.texts, QStringList{"已是最新版本"});
  EXPECT_EQ(prompt(), nullptr);

  answerVersion("1", "1");
  click(page->checkButton());
  ASSERT_TRUE(awaitRequests(kVersionPath, 2));
  ASSERT_NE(prompt(), nullptr);
  EXPECT_TRUE(prompt()->force());
  EXPECT_EQ(prompt()->closeButton(), nullptr);
  // A forced prompt has no close button to click, so it is deleted directly. Left open, it could
  // be the one prompt() finds in the rounds below.
  delete prompt();

  // An optional prompt closed and asked for again.
  answerVersion("1", "0");
  for (int round = 0; round < 2; ++round) {
    click(page->checkButton());
    // The count runs over the whole test: two checks came before, so the rounds wait for 3 and 4,
    // and the failing check further down for 5.
    ASSERT_TRUE(awaitRequests(kVersionPath, 3 + round));
    ASSERT_NE(prompt(), nullptr);
    EXPECT_FALSE(prompt()->force());
    click(prompt()->closeButton());
    drainEvents();
    EXPECT_EQ(prompt(), nullptr);
  }

  // Toasts accumulate, and the text of the first check would still be in the list.
  toast.texts.clear();
  core->setSwitch(kVersionPath, RestSwitch::failure("1001", "查询失败"));
  click(page->checkButton());
  ASSERT_TRUE(awaitRequests(kVersionPath, 5));
  EXPECT_EQ(toast.texts, QStringList{"查询失败"});
  delete page;
}

TEST_F(VersionDisplayTest, EnglishSwitchesTextsStoresAndTellsOthers) {
  int heard = 0;
  QObject listener;
  DisplayChanges::onLanguage(&listener, [&] { ++heard; });
  SettingDisplayPage page(&window);
  ASSERT_EQ(page.languageChoices().size(), 2);
  EXPECT_TRUE(page.themeChoices().isEmpty());  // this build hides the theme choice
  EXPECT_TRUE(page.languageChoices()[0]->isChosen());
  RadioListTileSuper* english = page.languageChoices()[1];
  QTest::mouseClick(english, Qt::LeftButton, {}, english->rect().center());
  // The listener must be told exactly once; a second call before the wait looks would make the
  // count 2 and the wait fail.
  ASSERT_TRUE(waitUntil([&] { return heard == 1; }));
  EXPECT_EQ(Texts::localeName(), "en_US");
  EXPECT_EQ(Texts::tr("版本信息"), "Version info");
  EXPECT_EQ(SharedPrefs::getInt("language"), 1);
  EXPECT_TRUE(page.languageChoices()[1]->isChosen());
  EXPECT_EQ(page.findChild<QLabel*>("sectionTitle")->text(), "System display language");
}

// The tapped choice stays the same widget: the tab updates in place instead
// of deleting its tree from inside the tap.
TEST_F(VersionDisplayTest, ALanguageTapKeepsTheTabsWidgets) {
  SettingDisplayPage page(&window);
  QPointer<RadioListTileSuper> english = page.languageChoices()[1];
  QPointer<QLabel> title = page.findChild<QLabel*>("sectionTitle");
  QTest::mouseClick(english, Qt::LeftButton, {}, english->rect().center());
  ASSERT_TRUE(waitUntil([&] { return Texts::localeName() == "en_US"; }));
  // Gives work queued by the tap its chance to run, so that a tile or title deleted late would
  // show as a null QPointer below.
  drainEvents();
  ASSERT_FALSE(english.isNull());
  ASSERT_FALSE(title.isNull());
  EXPECT_EQ(page.languageChoices()[1], english.data());
  EXPECT_TRUE(english->isChosen());
  EXPECT_EQ(title->text(), "System display language");
}

TEST_F(VersionDisplayTest, StoredLanguageOfAnotherTypeShowsChinese) {
  // The text "1" is not the number 1 that a tap on English stores, so it must not select English,
  // and building the page must leave it as it is.
  SharedPrefs::setString("language", "1");
  SettingDisplayPage page(&window);
  EXPECT_TRUE(page.languageChoices()[0]->isChosen());
  EXPECT_EQ(SharedPrefs::getString("language"), "1");
}

TEST_F(VersionDisplayTest, ThemeChoiceWhereTheCustomerOffersIt) {
  SettingDisplayLogic::setHideSkinSettingOverride(false);
  // Counts every theme announcement, the one for light as well as the one for dark.
  int nights = 0;
  QObject listener;
  DisplayChanges::onTheme(&listener, [&] { ++nights; });
  SharedPrefs::setInt("topicColor", 0);
  SettingDisplayPage page(&window);
  ASSERT_EQ(page.themeChoices().size(), 2);
  EXPECT_TRUE(page.themeChoices()[0]->isChosen());  // never chosen reads dark

  RadioListTileSuper* light = page.themeChoices()[1];
  QTest::mouseClick(light, Qt::LeftButton, {}, light->rect().center());
  // Stored values differ from tile positions: the light tile at index 1 stores 1, the dark tile at
  // index 0 stores 2, and 0 stands for no choice.
  EXPECT_EQ(SharedPrefs::getInt("topicColor"), 1);
  // The preference is written at the click, but listeners hear of it only after the clock has
  // moved 250: at 249 nothing has been announced, and one more step brings it.
  clock.advance(249);
  drainEvents();
  EXPECT_EQ(nights, 0);
  clock.advance(1);
  ASSERT_TRUE(waitUntil([&] { return nights == 1; }));
  EXPECT_TRUE(page.themeChoices()[1]->isChosen());

  RadioListTileSuper* dark = page.themeChoices()[0];
  QTest::mouseClick(dark, Qt::LeftButton, {}, dark->rect().center());
  EXPECT_EQ(SharedPrefs::getInt("topicColor"), 2);
  clock.advance(250);
  ASSERT_TRUE(waitUntil([&] { return nights == 2; }));
}

}  // namespace
