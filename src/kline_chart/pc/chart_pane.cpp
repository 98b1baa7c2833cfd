/*
 * Turns Qt's mouse, wheel and pinch events into signals and leaves painting to the function it was
 * given. A left press becomes a drag once it moves beyond the tap distance, and otherwise ends as
 * a tap on release. Pinches arrive by two routes, native touch-pad events and Qt's gesture
 * recogniser, and both are reported as a total factor since the pinch began.
 */
#include "kline_chart/pc/chart_pane.h"

#include "common/style_text.h"

#include <QEnterEvent>
#include <QGestureEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QWheelEvent>

ChartPane::ChartPane(Paint paint, QWidget* parent) : QWidget(parent), paint_(std::move(paint)) {
  // Without tracking, Qt sends move events only while a button is down, and moved would not follow
  // a hovering pointer.
  setMouseTracking(true);
  // Axis figures and the crosshair's labels are drawn at 10 px.
  StyleText::markSmallByDesign(this);
}

void ChartPane::acceptPinch() {
  grabGesture(Qt::PinchGesture);
  setAttribute(Qt::WA_AcceptTouchEvents);
}

bool ChartPane::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    gesture(static_cast<QGestureEvent*>(event));
    return true;
  }
  if (event->type() == QEvent::NativeGesture) {
    auto* native = static_cast<QNativeGestureEvent*>(event);
    switch (native->gestureType()) {
      case Qt::BeginNativeGesture:
        nativeZoom_ = 1;
        pinching_ = true;
        Q_EMIT pinchStarted();
        return true;
      case Qt::ZoomNativeGesture:
        if (!pinching_) return true;
        // Native events carry increments, so they are multiplied up: two steps of 0.1 give 1.1 and
        // then 1.21, the same kind of total that totalScaleFactor reports.
        nativeZoom_ *= 1 + native->value();
        Q_EMIT pinchChanged(nativeZoom_);
        return true;
      case Qt::EndNativeGesture:
        // The flag pairs each end with a start; a stray end event is swallowed.
        if (pinching_) Q_EMIT pinchEnded();
        pinching_ = false;
        return true;
      default: break;
    }
  }
  return QWidget::event(event);
}

void ChartPane::gesture(QGestureEvent* event) {
  auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
  if (!pinch) return;
  event->accept(pinch);
  switch (pinch->state()) {
    case Qt::GestureStarted:
      pinching_ = true;
      Q_EMIT pinchStarted();
      break;
    case Qt::GestureUpdated:
      if (pinching_) Q_EMIT pinchChanged(pinch->totalScaleFactor());
      break;
    case Qt::GestureFinished:
    case Qt::GestureCanceled:
      if (pinching_) Q_EMIT pinchEnded();
      pinching_ = false;
      break;
    default: break;
  }
}

void ChartPane::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only a partial repaint sets a clip, which ChartPaintKit::clipXSpan can then read.
  if (event->rect() != rect()) painter.setClipRect(event->rect());
  paint_(painter, QSizeF(size()));
}

void ChartPane::enterEvent(QEnterEvent* event) { Q_EMIT entered(event->position().x()); }

void ChartPane::leaveEvent(QEvent*) { Q_EMIT left(); }

void ChartPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  dragging_ = false;
  pressAt_ = lastAt_ = event->position();
}

void ChartPane::mouseMoveEvent(QMouseEvent* event) {
  const QPointF at = event->position();
  if (!pressed_) {
    Q_EMIT moved(at.x());
    return;
  }
  if (!dragging_) {
    // lastAt_ stays at the press point until the distance is passed, so no travel is lost: from x
    // 100, a move to 104 reports nothing and one to 107 reports 7.
    if (QLineF(pressAt_, at).length() <= kTapSlop) return;
    dragging_ = true;
    Q_EMIT dragStarted();
  }
  const double dx = at.x() - lastAt_.x();
  lastAt_ = at;
  // Vertical travel can start a drag but is not reported as movement.
  if (dx != 0) Q_EMIT dragMoved(dx);
}

void ChartPane::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (dragging_) {
    dragging_ = false;
    Q_EMIT dragEnded();
  } else {
    Q_EMIT tapped();
  }
}

void ChartPane::wheelEvent(QWheelEvent* event) {
  Q_EMIT wheelTurned(event->angleDelta().y());
  // Keeps the event from going on to the parent widget.
  event->accept();
}
