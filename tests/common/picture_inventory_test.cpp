#include "picture_assets/picture_inventory.h"
#include "customers/customer_config_manager.h"
#include "utils/common/file_util.h"

#include <QPixmap>

#include <cctype>

#include <gtest/gtest.h>

namespace {

using picture_assets::Entry;
using picture_assets::Folder;

QString relativePath(const Entry& e) {
  const QString folder = e.folder == Folder::Images ? QStringLiteral("assets/pc/images/")
                                                    : CustomerConfigManager::customerConfig().pictureFolder();
  return folder + QString::fromLatin1(e.file);
}

}  // namespace

class PictureInventoryTest : public ::testing::TestWithParam<Entry> {
 protected:
  void SetUp() override { CustomerConfigManager::init(); }
};

namespace {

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
