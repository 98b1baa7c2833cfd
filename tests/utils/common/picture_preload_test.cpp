#include "utils/common/picture_preload.h"

#include "utils/common/background_job.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 4 × 2 half-transparent picture saved as "art@2x.png" in its own folder.
class PicturePreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("art@2x.png"));
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40, 128));
    ASSERT_TRUE(picture.save(path_));
  }

  // The worker's read and its delivery on the event loop have both run.
  static void settle() {
    ASSERT_TRUE(BackgroundJob::waitForPending(10000));
    QCoreApplication::processEvents();
  }

  QTemporaryDir dir_;
  QString path_;
};

TEST_F(PicturePreloadTest, APictureReadAheadIsHandedOutDecodedOnce) {
  PicturePreload::start(path_);
  settle();
  ASSERT_TRUE(QFile::remove(path_)) << "the file is gone: only the picture read ahead can answer";

  const QImage picture = PicturePreload::take(path_);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(4, 2));
  EXPECT_EQ(picture.devicePixelRatio(), 2.0) << "the @2x name gives the pixel ratio, as a pixmap read from the file";
  EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
  EXPECT_TRUE(PicturePreload::take(path_).isNull()) << "handed out once; a later call reads the (missing) file";
}

TEST_F(PicturePreloadTest, ATakeBeforeTheReadArrivesReadsNowAndTheLateReadIsDropped) {
  PicturePreload::start(path_);
  const QImage now = PicturePreload::take(path_);
  EXPECT_EQ(now.size(), QSize(4, 2));
  settle();
  ASSERT_TRUE(QFile::remove(path_));
  EXPECT_TRUE(PicturePreload::take(path_).isNull()) << "the late read was not kept for a second window";
}

TEST_F(PicturePreloadTest, AMissingPictureIsNull) {
  const QString missing = dir_.filePath(QStringLiteral("none.png"));
  PicturePreload::start(missing);
  settle();
  EXPECT_TRUE(PicturePreload::take(missing).isNull());
}

}  // namespace
