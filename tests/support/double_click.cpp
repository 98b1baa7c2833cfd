/*
 * Sends the four mouse events straight to the widget with sendEvent, so each handler has finished
 * before the next event is built. A QPointer follows the widget throughout, because any of those
 * handlers may delete it.
 */
#include "support/double_click.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace {

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(widget, &event);
}

// One press (or double-click press) and its release, while the widget is there to take them.
void pressAndRelease(const QPointer<QWidget>& widget, QEvent::Type press, QPoint at) {
  if (!widget || !widget->isVisible()) return;
  sendMouse(widget, press, at, Qt::LeftButton);
  // The press may have deleted the widget; one merely hidden still gets its release.
  if (widget) sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

}  // namespace

void doubleClick(QWidget* widget, QPoint at) {
  const QPointer<QWidget> alive(widget);
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  pressAndRelease(alive, QEvent::MouseButtonPress, at);
  pressAndRelease(alive, QEvent::MouseButtonDblClick, at);
}
