/*
 * Builds the start-up screen and registers its controller on the way. The constructor loads the
 * background, hands a new SplashLogic with its SplashState to the registry and keeps a borrowed
 * pointer to that state, which the controller owns. Each updateRequested signal schedules a
 * repaint, and paintEvent reads the progress afresh from the state.
 */
#include "pages/splash/splash_page.h"

#include "customers/customer_config_manager.h"
#include "pages/splash/splash_assets.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "router/controller_registry.h"

#include <QPaintEngine>
#include <QPainter>

SplashPage::SplashPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SplashPage"));
  SplashAssets::ensureRegistered();
  background_ = QPixmap(backgroundPath());
  ControllerRegistry::put(new SplashLogic(new SplashState()));
  SplashLogic* logic = ControllerRegistry::find<SplashLogic>();
  state_ = logic->state();
  connect(logic, &QDLogic::updateRequested, this, [this] { update(); });
}

QString SplashPage::backgroundPath() {
  return QStringLiteral(":/") + CustomerConfigManager::customerConfig().pictureFolder() +
         QStringLiteral("splash_bg.png");
}

void SplashPage::paintCover(QPainter& painter, const QPixmap& picture) {
  // Cover: scale until both sides fill the box, crop the overflow evenly.
  const QRect box(QPoint(0, 0), kBoxSize);
  const QSize scaled = picture.size().scaled(kBoxSize, Qt::KeepAspectRatioByExpanding);
  // QRect::center() rounds down, to (309, 209) here, hence the + 1. A 1240 x 1240 picture scales
  // to 620 x 620 and lands at y = 209 - 310 + 1 = -100, losing 100 rows at the top and 100 at the
  // bottom.
  const QRect target(box.center().x() - scaled.width() / 2 + 1, box.center().y() - scaled.height() / 2 + 1,
                     scaled.width(), scaled.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setClipRect(box);
  painter.drawPixmap(target, picture);
  painter.setClipping(false);
}

const QPixmap& SplashPage::cover(qreal pixelRatio) {
  if (cover_.isNull() || cover_.devicePixelRatio() != pixelRatio) {
    // At ratio 2 this holds 1240 x 840 device pixels; once the ratio is set, paintCover still
    // works in 620 x 420 logical units.
    cover_ = QPixmap(kBoxSize * pixelRatio);
    cover_.setDevicePixelRatio(pixelRatio);
    cover_.fill(Qt::transparent);
    QPainter painter(&cover_);
    paintCover(painter, background_);
  }
  return cover_;
}

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box(QPoint(0, 0), kBoxSize);
  // The picture is scaled once per pixel ratio: the bar's animation repaints
  // the page at every frame.
  // The ratio of what is painted on (a grab's picture may have its own).
  const qreal pixelRatio = painter.paintEngine()->paintDevice()->devicePixelRatioF();
  if (!background_.isNull()) painter.drawPixmap(0, 0, cover(pixelRatio));
  const QRect strip(0, box.height() - kStripHeight, box.width(), kStripHeight);
  painter.fillRect(strip, QColor::fromRgba(kStripColor));
  // At 55 percent the bar is 55 * 620 / 100 = 341 pixels wide.
  const int progress = state_ ? state_->progress : 0;
  painter.fillRect(QRect(strip.topLeft(), QSize(barWidth(progress), kStripHeight)), QColor::fromRgba(kBarColor));
}
