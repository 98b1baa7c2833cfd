#include "widgets/window/qt_window_frame.h"

#include <QGuiApplication>
#include <QScreen>

void QtWindowFrame::setMinimumSize(const QSize& size) {
  if (window_) window_->setMinimumSize(size);
}

void QtWindowFrame::setSize(const QSize& size) {
  if (window_) window_->resize(size);
}

void QtWindowFrame::center() {
  centred_ = window_ && !window_->isVisible();
  moveToCentre();
}

void QtWindowFrame::moveToCentre() {
  if (!window_) return;
  QScreen* screen = window_->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  // Centre the outer frame (title bar included once the window manager has
  // decorated it) on the area free of panels.
  QRect frame = window_->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window_->move(frame.topLeft());
}

void QtWindowFrame::setTitle(const QString& title) {
  if (window_) window_->setWindowTitle(title);
}

void QtWindowFrame::show() {
  if (!window_) return;
  window_->show();
  // The frame's decorations are known only once the window is shown; centre
  // again so that the whole frame, not just its inside, sits in the middle.
  if (centred_) {
    moveToCentre();
    centred_ = false;
  }
}

bool QtWindowFrame::isMaximized() const { return window_ && window_->isMaximized(); }

void QtWindowFrame::showNormal() {
  if (window_) window_->showNormal();
}
