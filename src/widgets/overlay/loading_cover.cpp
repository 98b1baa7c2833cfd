/*
 * A repeating timer advances the angle and asks for a repaint, which draws the dimmed ground and
 * the arc; the tracker, a child of the cover, holds the host and goes with the cover.
 */
#include "widgets/overlay/loading_cover.h"

#include "common/theme_colors.h"
#include "widgets/overlay/cover_tracker.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

LoadingCover::LoadingCover(QWidget* host)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool),
      tracker_(new CoverTracker(this, host)),
      timer_(new QTimer(this)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowModality(Qt::ApplicationModal);
  setFocusPolicy(Qt::StrongFocus);
  connect(timer_, &QTimer::timeout, this, [this] {
    // Steps of 30 degrees every 50 ms make a full turn in 12 ticks, about 600 ms; the modulo takes
    // 330 back to 0.
    angle_ = (angle_ + kStepDegrees) % 360;
    update();
  });
  timer_->start(kTickMs);
}

QWidget* LoadingCover::windowBelow(QWidget* window) {
  const auto* cover = dynamic_cast<const LoadingCover*>(window);
  // A cover whose host has been destroyed is answered as itself, since nothing is left under it.
  if (!cover || !cover->tracker_->host()) return window;
  return cover->tracker_->host()->window();
}

void LoadingCover::paintEvent(QPaintEvent*) {
  const ThemeColors& colors = ThemeColors::current();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), FixedColors::scrim(kDimAlpha));
  QPen pen(colors.accent, kPenWidth);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  const QRect box((width() - kIndicatorSize) / 2, (height() - kIndicatorSize) / 2, kIndicatorSize, kIndicatorSize);
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start turns
  // the arc clockwise: at 30 it starts at -480 and spans 4320.
  painter.drawArc(box, -angle_ * 16, kArcDegrees * 16);
}

void LoadingCover::keyPressEvent(QKeyEvent* event) { event->accept(); }

void LoadingCover::mousePressEvent(QMouseEvent* event) { event->accept(); }
