/*
 * Checks how FileUtil::assetPath turns a relative asset name into one that loads from any working
 * folder. A file embedded in the program's resources gets a ":/" path, and other relative names
 * are placed under the asset root, whether or not a file exists there. Empty, absolute and
 * resource paths come back unchanged, so resolving twice does no harm.
 */
#include "utils/common/file_util.h"

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class AssetPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    FileUtil::setAssetRoot(root_.path());
  }
  void TearDown() override {
    FileUtil::setAssetRoot({});
    // The process has to leave root_ before its destructor deletes it, since Windows does not
    // remove a folder that is a current folder.
    QDir::setCurrent(startFolder_);
  }

  QTemporaryDir root_;
  // Read while the fixture is built, before a test can change the working folder.
  const QString startFolder_ = QDir::currentPath();
};

TEST_F(AssetPathTest, ResolvesEmbeddedPicturesAndFallsBackToTheAssetRoot) {
  struct Case {
    const char* relative;
    QString expected;
  };
  const Case cases[] = {
      {"assets/pc/images/nav_icon_setup.png", QStringLiteral(":/assets/pc/images/nav_icon_setup.png")},
      {"assets/pc/customer_seldra/my_logo.png", QStringLiteral(":/assets/pc/customer_seldra/my_logo.png")},
      // Not embedded: the file beside the program (or the configured root).
      {"assets/pc/images/not_shipped.png", root_.path() + QStringLiteral("/assets/pc/images/not_shipped.png")},
      // A folder of the same name as an embedded file's prefix is not a picture.
      {"assets/pc/images", root_.path() + QStringLiteral("/assets/pc/images")},
  };
  for (const Case& c : cases) EXPECT_EQ(FileUtil::assetPath(QString::fromLatin1(c.relative)), c.expected) << c.relative;
}

TEST_F(AssetPathTest, LeavesEmptyAbsoluteAndResourcePathsAlone) {
  const QString absolute = root_.filePath(QStringLiteral("picture.png"));
  for (const QString& path : {QString(), absolute, QStringLiteral(":/assets/pc/images/nav_icon_setup.png"),
                              QStringLiteral(":/elsewhere/x.png")})
    EXPECT_EQ(FileUtil::assetPath(path), path) << path.toStdString();
  // Wrapping a resolved path again changes nothing.
  const QString once = FileUtil::assetPath(QStringLiteral("assets/pc/images/input_icon_close.png"));
  EXPECT_EQ(FileUtil::assetPath(once), once);
}

TEST_F(AssetPathTest, PicturesLoadWhateverTheWorkingFolder) {
  // The relative name alone only works from the program's own folder.
  ASSERT_TRUE(QDir::setCurrent(root_.path()));
  const QString name = QStringLiteral("assets/pc/images/btn_icon_order.png");
  // The temporary root holds no such file, so the bare name fails here and the next check can only
  // pass through the resolved path.
  EXPECT_TRUE(QPixmap(name).isNull());
  EXPECT_FALSE(QPixmap(FileUtil::assetPath(name)).isNull());
}

TEST_F(AssetPathTest, AFileUnderTheRootIsFoundWhenNotEmbedded) {
  const QString relative = QStringLiteral("assets/pc/images/extra.png");
  // Saving a picture does not create missing folders.
  QDir().mkpath(root_.filePath(QStringLiteral("assets/pc/images")));
  QPixmap picture(4, 3);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(root_.filePath(relative)));
  const QPixmap loaded(FileUtil::assetPath(relative));
  // A picture that failed to load would measure 0 by 0.
  EXPECT_EQ(loaded.size(), QSize(4, 3));
}
