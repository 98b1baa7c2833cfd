#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paint events a widget receives: either installed by hand as an
// event filter, or built on the widget, which it then watches as its child.
class PaintCounter : public QObject {
 public:
  PaintCounter() = default;
  explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }

  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};
