/*
 * Turns a left press into a window move, handed to the window system or, failing that, followed
 * here from press to release through dragging_ and grabOffset_.
 */
#include "widgets/window/window_drag_area.h"

#include <QMouseEvent>
#include <QWindow>

WindowDragArea::WindowDragArea(bool maximizeOnDoubleClick, QWidget* parent)
    : QWidget(parent), maximizeOnDoubleClick_(maximizeOnDoubleClick) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WindowDragArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  event->accept();
  // The window system moves the window where it can (it knows the screens'
  // edges); otherwise the window follows the mouse by hand.
  QWindow* handle = window()->windowHandle();
  // Once the system has taken over, dragging_ stays false, so move events here do not move the
  // window a second time.
  if (handle && handle->startSystemMove()) return;
  dragging_ = true;
  // With the mouse at (500, 210) and the frame at (400, 200) the offset is (100, 10); moving to
  // (520, 230) then puts the frame at (420, 220).
  grabOffset_ = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void WindowDragArea::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return QWidget::mouseMoveEvent(event);
  event->accept();
  window()->move(event->globalPosition().toPoint() - grabOffset_);
}

void WindowDragArea::mouseReleaseEvent(QMouseEvent* event) {
  dragging_ = false;
  QWidget::mouseReleaseEvent(event);
}

void WindowDragArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!maximizeOnDoubleClick_ || event->button() != Qt::LeftButton) return QWidget::mouseDoubleClickEvent(event);
  event->accept();
  QWidget* top = window();
  top->isMaximized() ? top->showNormal() : top->showMaximized();
}
