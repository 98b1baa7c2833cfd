/*
 * Checks the colour lookup by key, the two colour sets built on it and the borders of input
 * fields. The table below pairs the keys with their dark and light values, and the tests compare
 * it with the lookup, first with the theme passed in and then with the theme read from the stored
 * preference. That preference is process-wide state, so the fixture points it at a temporary file
 * before a test and lets go of it afterwards. The border test runs without the fixture and so must
 * accept either theme.
 */
#include "common/qd_app_color_config.h"
#include "common/qd_color_config.h"
#include "common/qd_colors.h"
#include "common/qd_theme_color.h"
#include "common/theme_utils.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Colours are 0xAARRGGBB, the layout of QColor::rgba(), so the comparison covers alpha too. A
// leading '#' in a key is part of the key.
struct Expected {
  const char* key;
  QRgb dark;
  QRgb light;
};

// Every key of the two tables with its colours in both themes.
const Expected kTable[] = {
    {"COLOR_1E1F22_FFFFFF", 0xFF1E1F22, 0xFFFFFFFF},  {"COLOR_FFFFFF_2222222", 0xFFFFFFFF, 0xFF222222},
    {"COLOR_1E1F22_F7F9FB", 0xFF1E1F22, 0xFFF7F9FB},  {"COLOR_111111_EAEEF0", 0xFF111111, 0xFFEAEEF0},
    {"COLOR_2A2E34_EAEEF0", 0xFF2A2E34, 0xFFEAEEF0},  {"COLOR_67737D_ADB5BE", 0xFF67737D, 0xFFADB5BE},
    {"COLOR_2A2E34_F7F9FB", 0xFF2A2E34, 0xFFF7F9FB},  {"COLOR_A0ABB5_7A8590", 0xFFA0ABB5, 0xFF7A8590},
    {"COLOR_F4B019_DD8A06", 0xFFF4B019, 0xFFDD8A06},  {"COLOR_111111_EEF1F3", 0xFF111111, 0xFFEEF1F3},
    {"COLOR_C5CDD8_888888", 0xFFC5CDD8, 0xFF888888},  {"COLOR_2A2E34_F1F6FB", 0xFF2A2E34, 0xFFF1F6FB},
    {"COLOR_111111_F1F3F4", 0xFF111111, 0xFFF1F3F4},  {"COLOR_283139_EFF6FC", 0xFF283139, 0xFFEFF6FC},
    {"COLOR_3D5573_CFE3EB", 0xFF3D5573, 0xFFCFE3EB},  {"COLOR_2A2E34_DDE1E6", 0xFF2A2E34, 0xFFDDE1E6},
    {"COLOR_393F48_E3EDF5", 0xFF393F48, 0xFFE3EDF5},  {"COLOR_67737D_8D9CAC", 0xFF67737D, 0xFF8D9CAC},
    {"COLOR_3A3529_F9F0E5", 0xFF3A3529, 0xFFF9F0E5},  {"COLOR_FB5B51_E14137", 0xFFFB5B51, 0xFFE14137},
    {"COLOR_8D9CAC_666666", 0xFF8D9CAC, 0xFF666666},  {"COLOR_D4E8FF_212326", 0xFFD4E8FF, 0xFF212326},
    {"COLOR_EEEEEE_555555", 0xFFEEEEEE, 0xFF555555},  {"COLOR_FFB535_F4B019", 0xFFFFB535, 0xFFF4B019},
    {"COLOR_FFFFFF_67737D", 0xFFFFFFFF, 0xFF67737D},  {"#COLOR_393F48_FFF6E2", 0xFF393F48, 0xFFFFF6E2},
    {"#COLOR_111111_F9F0E5", 0xFF111111, 0xFFF9F0E5}, {"#COLOR_292623_FDF8F2", 0xFF292623, 0xFFFDF8F2},
    {"COLOR_8D9CAC_555555", 0xFF8D9CAC, 0xFF555555},  {"#COLOR_5C5034_EDD5A1", 0xFF5C5034, 0xFFEDD5A1},
    {"#COLOR_284B66_C9E0F6", 0xFF284B66, 0xFFC9E0F6}, {"#COLOR_7C3C38_F7DBDA", 0xFF7C3C38, 0xFFF7DBDA},
    {"#COLOR_C5CDD8_222222", 0xFFC5CDD8, 0xFF222222}, {"#COLOR_FFFFFF_222222", 0xFFFFFFFF, 0xFF222222},
    {"#COLOR_2A2E34_F9F0E5", 0xFF2A2E34, 0xFFF9F0E5}, {"COLOR_FFFFFF_555555", 0xFFFFFFFF, 0xFF555555},
    {"COLOR_A1ADBA_818B95", 0xFFA1ADBA, 0xFF818B95},  {"#COLOR_C5CDD8_555555", 0xFFC5CDD8, 0xFF555555},
    {"COLOR_292D32_EEF1F3", 0xFF292D32, 0xFFEEF1F3},  {"COLOR_EEEEEE_222222", 0xFFEEEEEE, 0xFF222222},
    {"COLOR_1E6FAF_2992E4", 0xFF1E6FAF, 0xFF2992E4},  {"COLOR_323436_B9B9B9", 0xFF323436, 0xFFB9B9B9},
    {"#COLOR_F4B019_F2BE49", 0xFFF4B019, 0xFFF2BE49}, {"#COLOR_FCBD31_DD8A06", 0xFFFCBD31, 0xFFDD8A06},
    {"#COLOR_67737D_A5ADB5", 0xFF67737D, 0xFFA5ADB5}, {"#COLOR_4F535A_B9B9B9", 0xFF4F535A, 0xFFB9B9B9},
    {"#COLOR_323436_DCDCDC", 0xFF323436, 0xFFDCDCDC}, {"#COLOR_34393F_AAADB3", 0xFF34393F, 0xFFAAADB3},
    {"#COLOR_4F535A_EEF1F3", 0xFF4F535A, 0xFFEEF1F3}, {"#COLOR_2A2E34_EEF1F3", 0xFF2A2E34, 0xFFEEF1F3},
};

// Gives a test its own preference file. The store is detached in TearDown, before dir_ is
// destroyed and deletes the directory under it.
class ThemeColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    SharedPrefs::useFile(dir_.filePath(QStringLiteral("preferences.json")));
  }
  void TearDown() override { SharedPrefs::useFile({}); }

  // In these tests 2 stands for dark and 1 for light. The value lands in whichever file the store
  // uses at that moment, so SetUp must have run.
  static void storeTopicColor(qint64 value) { SharedPrefs::setInt(QString::fromLatin1(PrefKeys::kTopicColor), value); }

  QTemporaryDir dir_;
};

TEST_F(ThemeColorTest, ResolvesEveryKeyInBothThemes) {
  const QDThemeColor& colors = QDThemeColor::instance();
  // The loop below only looks up keys it knows, so a key added to the tables without a row here
  // would go unnoticed but for these sizes; kTable has 50 rows.
  EXPECT_EQ(colors.darkInfo().size(), 50);
  EXPECT_EQ(colors.lightInfo().size(), 50);
  for (const Expected& e : kTable) {
    const QString key = QString::fromLatin1(e.key);
    // The explicit flag bypasses the stored preference. COLOR_1E1F22_F7F9FB, for one, must give
    // 0xFF1E1F22 for true and 0xFFF7F9FB for false.
    EXPECT_EQ(colors.configColor(key, true).rgba(), e.dark) << e.key;
    EXPECT_EQ(colors.configColor(key, false).rgba(), e.light) << e.key;
  }
  // Through the stored preference as well.
  storeTopicColor(2);
  // The light value of this key is 0xFF222222, so white shows that the stored 2 was used.
  EXPECT_EQ(colors.configColor(QStringLiteral("COLOR_FFFFFF_2222222")).rgba(), 0xFFFFFFFFu);
}

// Keys match exactly: a change of case, an added '#' or a dropped one makes a known key unknown.
// The lookup then falls back to black in both themes instead of failing.
TEST_F(ThemeColorTest, UnknownKeysAreOpaqueBlack) {
  const char* unknown[] = {
      "BG_COLOR6", "COLOR_F3DAA4", "color_1e1f22_ffffff", "#COLOR_1E1F22_FFFFFF", "COLOR_393F48_FFF6E2", ""};
  for (const char* key : unknown) {
    EXPECT_EQ(QDThemeColor::instance().configColor(QString::fromLatin1(key), true).rgba(), 0xFF000000u) << key;
    EXPECT_EQ(QDThemeColor::instance().configColor(QString::fromLatin1(key), false).rgba(), 0xFF000000u) << key;
  }
  for (const qint64 topic : {1, 2}) {
    storeTopicColor(topic);
    // Built inside the loop, after the preference is written, so that both themes are covered;
    // these fields come out black either way.
    const QDAppColorConfig app;
    EXPECT_EQ(app.COLOR_F3DAA4.rgba(), 0xFF000000u);
    EXPECT_EQ(app.BG_COLOR6.rgba(), 0xFF000000u);
    EXPECT_EQ(app.BG_COLOR11.rgba(), 0xFF000000u);
  }
}

TEST_F(ThemeColorTest, ColorSetFollowsTheStoredTheme) {
  storeTopicColor(2);
  // Without an argument the set takes the stored theme. HASH_ in a field name stands for the '#'
  // of the key, which an identifier cannot hold.
  const QDColorConfig dark;
  EXPECT_EQ(dark.COLOR_FFFFFF_2222222.rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(dark.HASH_COLOR_4F535A_B9B9B9.rgba(), 0xFF4F535Au);
  EXPECT_EQ(dark.HASH_COLOR_2A2E34_EEF1F3.rgba(), 0xFF2A2E34u);

  // The store still says dark here, so the light values show that the argument wins over it.
  const QDColorConfig light(false);
  EXPECT_EQ(light.COLOR_FFFFFF_2222222.rgba(), 0xFF222222u);
  EXPECT_EQ(light.HASH_COLOR_111111_F9F0E5.rgba(), 0xFFF9F0E5u);
  EXPECT_EQ(light.COLOR_1E1F22_FFFFFF.rgba(), 0xFFFFFFFFu);
}

TEST(QDColors, InputBordersAreOneWideWithRadiusTwo) {
  EXPECT_EQ(QDColors::inputDisableBorder().color.rgba(), 0xFF323436u);
  EXPECT_EQ(QDColors::inputFocusedBorder().color.rgba(), 0xFFC29B46u);
  const QRgb normal = QDColors::inputNormalBorder().color.rgba();
  // The dark and light values of #COLOR_4F535A_B9B9B9; which one appears depends on the theme in
  // force when the border was first made.
  EXPECT_TRUE(normal == 0xFF4F535Au || normal == 0xFFB9B9B9u);
  // Kept for the run whatever the theme does later.
  EXPECT_EQ(&QDColors::inputNormalBorder(), &QDColors::inputNormalBorder());
  for (const InputBorder* border :
       {&QDColors::inputDisableBorder(), &QDColors::inputNormalBorder(), &QDColors::inputFocusedBorder()}) {
    EXPECT_EQ(border->width, 1);
    EXPECT_EQ(border->radius, 2);
  }
  // The style sheet writes the colour without its alpha byte: 0xFFC29B46 becomes #c29b46.
  EXPECT_EQ(QDColors::inputFocusedBorder().styleSheet(),
            QStringLiteral("border: 1px solid #c29b46; border-radius: 2px;"));
}

}  // namespace
