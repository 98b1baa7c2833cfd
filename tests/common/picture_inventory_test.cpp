#include "common/qd_theme_image.h"
#include "common/theme_utils.h"
#include "customers/customer_config_manager.h"
#include "picture_assets/picture_inventory.h"
#include "support/event_loop_wait.h"
#include "support/fakes/fake_clock.h"
#include "utils/common/file_util.h"
#include "utils/sharedprefs/pref_keys.h"
#include "utils/sharedprefs/shared_prefs.h"

#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <cctype>

#include <gtest/gtest.h>

namespace {

using picture_assets::Entry;
using picture_assets::Folder;
using picture_assets::Tone;

QString relativePath(const Entry& e) {
  const QString folder = e.folder == Folder::Images ? QStringLiteral("assets/pc/images/")
                                                    : CustomerConfigManager::customerConfig().pictureFolder();
  return folder + QString::fromLatin1(e.file);
}

class PictureInventoryTest : public ::testing::TestWithParam<Entry> {
 protected:
  void SetUp() override { CustomerConfigManager::init(); }
};

std::string rowName(const ::testing::TestParamInfo<Entry>& info) {
  std::string name = info.param.file;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace

// Every listed picture is embedded, loads, and has the size its view draws it
// at (double for the high-resolution ones, which Qt reads from "@2x").
TEST_P(PictureInventoryTest, LoadsAtItsSize) {
  const Entry& e = GetParam();
  const QString resolved = FileUtil::assetPath(relativePath(e));
  ASSERT_TRUE(resolved.startsWith(QStringLiteral(":/"))) << resolved.toStdString();
  const QPixmap picture(resolved);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(e.width * e.scale, e.height * e.scale));
  if (QString::fromLatin1(e.file).contains(QStringLiteral("@2x"))) {
    EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(e.width, e.height));
  }
  // A picture that is all transparent would be as blank as a missing one.
  const QImage image = picture.toImage();
  bool painted = false;
  for (int y = 0; y < image.height() && !painted; ++y)
    for (int x = 0; x < image.width() && !painted; ++x) painted = qAlpha(image.pixel(x, y)) > 0;
  EXPECT_TRUE(painted);
}

INSTANTIATE_TEST_SUITE_P(AllPictures, PictureInventoryTest, ::testing::ValuesIn(picture_assets::kInventory), rowName);

namespace {

class ThemedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CustomerConfigManager::init();
    ASSERT_TRUE(dir_.isValid());
    SharedPrefs::useFile(dir_.filePath(QStringLiteral("preferences.json")));
  }
  void TearDown() override {
    applyTheme(2);
    SharedPrefs::useFile({});
  }
  void applyTheme(qint64 topic) {
    SharedPrefs::setInt(QString::fromLatin1(PrefKeys::kTopicColor), topic);
    ThemeUtils::changeTheme();
    clock_.advance(ThemeUtils::kUpdateDelayMs);
    drainEvents();
  }

  QTemporaryDir dir_;
  FakeClock clock_;
};

}  // namespace

// The themed pictures are asked for by their dark name; the light theme adds
// "_light". Both must exist for every themed name, or one theme shows a blank.
TEST_F(ThemedPictureTest, EveryThemedNameExistsInBothThemes) {
  QStringList themed;
  for (const Entry& e : picture_assets::kInventory) {
    if (e.tone != Tone::Dark) continue;
    QString name = QString::fromLatin1(e.file);
    name.chop(4);  // ".png"
    themed << name + (e.folder == Folder::Customer ? QStringLiteral("|customer") : QString());
  }
  ASSERT_FALSE(themed.isEmpty());
  for (const qint64 topic : {qint64(2), qint64(1)}) {
    applyTheme(topic);
    ASSERT_EQ(ThemeUtils::isDark(), topic == 2);
    for (const QString& entry : themed) {
      const QStringList parts = entry.split(QLatin1Char('|'));
      const QString path = QDThemeImage::instance().configImage(parts[0], parts.size() > 1);
      EXPECT_TRUE(QFile::exists(FileUtil::assetPath(path))) << path.toStdString();
      EXPECT_EQ(path.contains(QStringLiteral("_light")), topic == 1) << path.toStdString();
    }
  }
}
