#include "common/theme_utils.h"
#include "common/qd_color_config.h"
#include "common/qd_theme_image.h"
#include "common/theme_colors.h"
#include "customers/customer_config_manager.h"
#include "picture_assets/picture_inventory.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "utils/common/file_util.h"
#include "utils/eventbus/display_changes.h"
#include "utils/eventbus/event_bus.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

class ThemeUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    ASSERT_TRUE(dir_.isValid());
    SharedPrefs::useFile(dir_.filePath(QStringLiteral("preferences.json")));
  }
  void TearDown() override {
    // Leave the application dark, as it starts.
    storeTopicColor(2);
    ThemeUtils::changeTheme();
    clock_.advance(ThemeUtils::kUpdateDelayMs);
    drainEvents();
    ThemeUtils::setRebuildHook({});
    SharedPrefs::useFile({});
  }

  static void storeTopicColor(qint64 value) { SharedPrefs::setInt(QString::fromLatin1(PrefKeys::kTopicColor), value); }

  // Applies `topic` and lets the delayed half run.
  void applyTheme(qint64 topic) {
    storeTopicColor(topic);
    ThemeUtils::changeTheme();
    clock_.advance(ThemeUtils::kUpdateDelayMs);
    drainEvents();
  }

  QTemporaryDir dir_;
  FakeClock clock_;
};

namespace {

TEST_F(ThemeUtilsTest, ReadsTheStoredTheme) {
  struct Case {
    std::optional<qint64> stored;
    bool applicationDark;
    bool isDark;
    ThemeUtils::ThemeMode mode;
  };
  const Case cases[] = {
      {std::nullopt, true, true, ThemeUtils::ThemeMode::Dark},  // default 2
      {2, false, true, ThemeUtils::ThemeMode::Dark},
      {1, false, false, ThemeUtils::ThemeMode::Light},
      {1, true, true, ThemeUtils::ThemeMode::Light},
      // Never normalised: isDark follows the application while the mode is dark.
      {0, false, false, ThemeUtils::ThemeMode::Dark},
      {0, true, true, ThemeUtils::ThemeMode::Dark},
  };
  for (const Case& c : cases) {
    applyTheme(c.applicationDark ? 2 : 1);
    ASSERT_EQ(ThemeUtils::applicationThemeIsDark(), c.applicationDark);
    if (c.stored) {
      storeTopicColor(*c.stored);
    } else {
      SharedPrefs::useFile(dir_.filePath(QStringLiteral("empty.json")));
    }
    EXPECT_EQ(ThemeUtils::isDark(), c.isDark) << c.stored.value_or(-1) << " " << c.applicationDark;
    EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeModel(), c.mode);
    EXPECT_EQ(ThemeUtils::getLocalProfileAboutThemeData().dark, c.mode == ThemeUtils::ThemeMode::Dark);
    SharedPrefs::useFile(dir_.filePath(QStringLiteral("preferences.json")));
  }
}

// The cached role set must follow every way the theme in force changes: a
// theme applied, a stored value written, the store switched to another file.
TEST_F(ThemeUtilsTest, RoleColorsFollowTheThemeInForce) {
  struct Case {
    qint64 applied;
    std::optional<qint64> stored;  // none: a store without the key
    bool dark;
  };
  const Case cases[] = {{2, 2, true},  {1, 1, false}, {1, 2, true}, {1, std::nullopt, true},
                        {1, 0, false}, {2, 1, true},  {1, 1, false}};
  for (const Case& c : cases) {
    applyTheme(c.applied);
    (void)ThemeColors::current();  // cache the applied theme's set first
    if (c.stored)
      storeTopicColor(*c.stored);
    else
      SharedPrefs::useFile(dir_.filePath(QStringLiteral("empty.json")));
    const ThemeColors& colors = ThemeColors::current();
    EXPECT_EQ(&colors, &ThemeColors::of(c.dark)) << c.applied << " " << c.stored.value_or(-1);
    EXPECT_EQ(colors.background, QDColorConfig(c.dark).COLOR_1E1F22_FFFFFF);
    EXPECT_EQ(colors.textPrimary, QDColorConfig(c.dark).COLOR_FFFFFF_2222222);
    SharedPrefs::useFile(dir_.filePath(QStringLiteral("preferences.json")));
  }
}

TEST_F(ThemeUtilsTest, ThemeDataDiffersInBrightnessOnly) {
  const ThemeData light = ThemeData::light();
  const ThemeData dark = ThemeData::darkTheme();
  EXPECT_FALSE(light.dark);
  EXPECT_TRUE(dark.dark);
  for (const ThemeData& data : {light, dark}) {
    EXPECT_EQ(data.fontFamily, QStringLiteral("Black"));
    EXPECT_EQ(data.unselectedToggle.rgba(), 0xFF7F8D9Bu);
  }
  EXPECT_LT(dark.palette().color(QPalette::Window).lightness(), 128);
  EXPECT_GT(light.palette().color(QPalette::Window).lightness(), 128);
}

TEST_F(ThemeUtilsTest, ConfigImagePicksTheThemedAsset) {
  applyTheme(1);
  const QString folder = QStringLiteral("assets/pc/") + CustomerConfigManager::customerConfig().customerID();
  EXPECT_EQ(QDThemeImage::instance().configImage(QStringLiteral("nav_icon_my"), true),
            folder + QStringLiteral("/nav_icon_my_light.png"));
  EXPECT_EQ(QDThemeImage::instance().configImage(QStringLiteral("logo")),
            QStringLiteral("assets/pc/images/logo_light.png"));
  applyTheme(2);
  EXPECT_EQ(QDThemeImage::instance().configImage(QStringLiteral("nav_icon_my"), true),
            folder + QStringLiteral("/nav_icon_my.png"));
  EXPECT_EQ(QDThemeImage::instance().configImage(QStringLiteral("logo")), QStringLiteral("assets/pc/images/logo.png"));
}

TEST_F(ThemeUtilsTest, ChangeThemeAnnouncesTheNewThemeAfter250Ms) {
  applyTheme(2);
  QObject context;
  int nights = 0;
  // The hook stays installed until the tear-down, which changes the theme
  // again: it counts into what it holds.
  const auto rebuilds = std::make_shared<int>(0);
  QColor seenAtNight;
  ThemeUtils::setRebuildHook([rebuilds] { ++*rebuilds; });
  EventSubscription sub = DisplayChanges::onTheme(&context, [&] {
    ++nights;
    seenAtNight = QDColorConfig().COLOR_1E1F22_FFFFFF;
  });

  storeTopicColor(1);
  ThemeUtils::changeTheme();
  // The application theme changes at once.
  EXPECT_FALSE(ThemeUtils::applicationThemeIsDark());
  EXPECT_GT(QApplication::palette().color(QPalette::Window).lightness(), 128);

  clock_.advance(249);
  drainEvents();
  EXPECT_EQ(nights, 0);
  EXPECT_EQ(*rebuilds, 0);

  clock_.advance(1);
  drainEvents();
  EXPECT_EQ(*rebuilds, 1);
  EXPECT_EQ(nights, 1);
  EXPECT_EQ(seenAtNight.rgba(), 0xFFFFFFFFu);  // the light table
  EXPECT_EQ(QDColorConfig().COLOR_FFFFFF_2222222.rgba(), 0xFF222222u);
  sub.cancel();
}

}  // namespace

// The themed pictures are asked for by their dark name; the light theme adds
// "_light". Both must be shipped for every themed name, or one theme shows a
// blank where the picture belongs.
TEST_F(ThemeUtilsTest, EveryThemedPictureIsShippedForBothThemes) {
  QList<std::pair<QString, bool>> themed;  // name without ".png", brand folder
  for (const picture_assets::Entry& e : picture_assets::kInventory) {
    if (e.tone != picture_assets::Tone::Dark) continue;
    QString name = QString::fromLatin1(e.file);
    name.chop(4);
    themed.append({name, e.folder == picture_assets::Folder::Customer});
  }
  ASSERT_FALSE(themed.isEmpty());
  for (const qint64 topic : {qint64(2), qint64(1)}) {
    applyTheme(topic);
    for (const auto& [name, customer] : themed) {
      const QString path = QDThemeImage::instance().configImage(name, customer);
      EXPECT_TRUE(QFileInfo(FileUtil::assetPath(path)).isFile()) << path.toStdString();
      EXPECT_EQ(path.contains(QStringLiteral("_light")), topic == 1) << path.toStdString();
    }
  }
}
