#pragma once

#include "support/event_loop_wait.h"

#include <QTest>
#include <QWidget>

#include <memory>

// A shown top-level window of a fixed size for the widgets under test.
inline std::unique_ptr<QWidget> makeTestWindow(int width = 800, int height = 600) {
  auto window = std::make_unique<QWidget>();
  window->resize(width, height);
  window->show();
  if (!QTest::qWaitForWindowExposed(window.get())) qWarning("test window not exposed");
  return window;
}

// Clicks the centre of `widget` with the left button.
inline void tap(QWidget* widget, QPoint at = QPoint(-1, -1)) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at == QPoint(-1, -1) ? widget->rect().center() : at);
  drainEvents();
}
