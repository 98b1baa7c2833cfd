#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPixmap>
#include <QPointingDevice>
#include <QWheelEvent>
#include <QWidget>

#include <utility>

// Pointer input for chart panes, sent the way the window system delivers it.
namespace chart_driver {

inline void enter(QWidget* pane, QPointF at) {
  QEnterEvent event(at, pane->mapTo(pane->window(), at), pane->mapToGlobal(at));
  QCoreApplication::sendEvent(pane, &event);
}

inline void leave(QWidget* pane) {
  QEvent event(QEvent::Leave);
  QCoreApplication::sendEvent(pane, &event);
}

inline void mouse(QWidget* pane, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, pane->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(pane, &event);
}

inline void hover(QWidget* pane, QPointF at) { mouse(pane, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }

// A press, moves to each x in turn with the button held, and a release.
inline void drag(QWidget* pane, double y, std::initializer_list<double> xs) {
  auto it = xs.begin();
  mouse(pane, QEvent::MouseButtonPress, QPointF(*it, y), Qt::LeftButton, Qt::LeftButton);
  double last = *it;
  for (++it; it != xs.end(); ++it) {
    mouse(pane, QEvent::MouseMove, QPointF(*it, y), Qt::NoButton, Qt::LeftButton);
    last = *it;
  }
  mouse(pane, QEvent::MouseButtonRelease, QPointF(last, y), Qt::LeftButton, Qt::NoButton);
}

inline void tap(QWidget* pane, QPointF at) { drag(pane, at.y(), {at.x(), at.x() + 2}); }

inline void wheel(QWidget* pane, QPointF at, int deltaY) {
  QWheelEvent event(at, pane->mapToGlobal(at), QPoint(), QPoint(0, deltaY), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(pane, &event);
}

// A trackpad pinch as the window system reports it: begin, one zoom step of
// `value` (the factor grows by 1 + value) and end.
inline void pinch(QWidget* pane, QPointF at, double value) {
  const QPointF global = pane->mapToGlobal(at);
  for (const auto& [type, step] : {std::pair{Qt::BeginNativeGesture, 0.0}, std::pair{Qt::ZoomNativeGesture, value},
                                   std::pair{Qt::EndNativeGesture, 0.0}}) {
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at, global, step, QPointF());
    QCoreApplication::sendEvent(pane, &event);
  }
}

// Saves a picture of the widget when CHART_PNG_DIR names a folder, for a
// person to look at.
inline void savePicture(QWidget* widget, const QString& name) {
  const QString folder = qEnvironmentVariable("CHART_PNG_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace chart_driver
