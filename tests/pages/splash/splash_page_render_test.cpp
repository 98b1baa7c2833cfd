#include "pages/splash/splash_assets.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_page.h"
#include "pages/splash/splash_state.h"

#include "customers/customer_config_manager.h"
#include "router/controller_registry.h"
#include "router/quiet_splash.h"
#include "support/event_loop_wait.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

class SplashPageRender : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  QuietSplash splash;
};

// The picture covers the box; the bar is progress × 620 / 100 wide on the
// white strip along the bottom. QD_GALLERY_DIR keeps the pictures.
TEST_P(SplashPageRender, BarOnTheWhiteStrip) {
  const auto [progress, width] = GetParam();
  SplashPage page;
  page.resize(SplashPage::kBoxSize);
  page.state()->progress = progress;
  const QImage image = page.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(image.size(), QSize(620, 420));
  if (const QString dir = qEnvironmentVariable("QD_GALLERY_DIR"); !dir.isEmpty()) {
    QDir().mkpath(dir);
    image.save(QString("%1/splash_%2.png").arg(dir).arg(progress));
  }

  const QRgb yellow = 0xFFF2BE49;
  const QRgb white = 0xFFFFFFFF;
  EXPECT_EQ(SplashPage::barWidth(progress), width);
  for (int y = 416; y < 420; ++y) {
    if (width > 0) {
      EXPECT_EQ(image.pixel(width - 1, y), yellow) << "row " << y;
    }
    EXPECT_EQ(image.pixel(0, y), width > 0 ? yellow : white);
    if (width < 620) {
      EXPECT_EQ(image.pixel(width, y), white) << "row " << y;
    }
  }
  // Above the strip the picture fills the box edge to edge.
  for (const QPoint p : {QPoint(0, 0), QPoint(619, 0), QPoint(0, 415), QPoint(619, 415), QPoint(310, 200)}) {
    const QColor c(image.pixel(p));
    EXPECT_NE(image.pixel(p), white);
    EXPECT_LT(c.lightness(), 200) << "the dark picture shows at " << p.x() << "," << p.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Progress, SplashPageRender,
                         ::testing::Values(std::pair{0, 0}, std::pair{25, 155}, std::pair{55, 341}, std::pair{75, 465},
                                           std::pair{100, 620}));

// The page painted at one pixel ratio and then at another (the window moved
// to another screen) shows the picture as that ratio needs it: at 2 the 1240 x 840 picture covers the 620 x 420
// box pixel for pixel.
TEST(SplashPageCover, EachPixelRatioGetsThePictureAtItsOwnResolution) {
  QuietSplash splash;
  SplashPage page;
  page.resize(SplashPage::kBoxSize);
  const auto paintedAt = [&](qreal ratio) {
    QImage out(SplashPage::kBoxSize * ratio, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::white);
    page.render(&out);
    return out.convertToFormat(QImage::Format_ARGB32);
  };
  const QImage picture = QImage(SplashPage::backgroundPath()).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(picture.size(), QSize(1240, 840));
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(paintedAt(1).size(), SplashPage::kBoxSize);
    const QImage sharp = paintedAt(2);
    int differing = 0;
    for (int y = 0; y < 840 - 2 * SplashPage::kStripHeight; ++y) {
      for (int x = 0; x < 1240; ++x) differing += sharp.pixel(x, y) != picture.pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "round " << round;
  }
}

TEST(SplashAssets, ShippedPictureAndUniverseAreEmbedded) {
  CustomerConfigManager::init();
  SplashAssets::ensureRegistered();
  EXPECT_FALSE(QPixmap(SplashPage::backgroundPath()).isNull());
  EXPECT_TRUE(QFile::exists(":/assets/cache"));
}

}  // namespace
