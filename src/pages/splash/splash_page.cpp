#include "pages/splash/splash_page.h"

#include "customers/customer_config_manager.h"
#include "pages/splash/splash_assets.h"
#include "pages/splash/splash_logic.h"
#include "pages/splash/splash_state.h"
#include "router/controller_registry.h"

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

void SplashPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect box(QPoint(0, 0), kBoxSize);
  if (!background_.isNull()) {
    // Cover: scale until both sides fill the box, crop the overflow evenly.
    const QSize scaled = background_.size().scaled(kBoxSize, Qt::KeepAspectRatioByExpanding);
    const QRect target(box.center().x() - scaled.width() / 2 + 1, box.center().y() - scaled.height() / 2 + 1,
                       scaled.width(), scaled.height());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(box);
    painter.drawPixmap(target, background_);
    painter.setClipping(false);
  }
  const QRect strip(0, box.height() - kStripHeight, box.width(), kStripHeight);
  painter.fillRect(strip, QColor::fromRgba(kStripColor));
  const int progress = state_ ? state_->progress : 0;
  painter.fillRect(QRect(strip.topLeft(), QSize(barWidth(progress), kStripHeight)), QColor::fromRgba(kBarColor));
}
