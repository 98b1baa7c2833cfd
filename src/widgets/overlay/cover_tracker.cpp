/*
 * An event filter on the host runs sync() again at each move or resize.
 */
#include "widgets/overlay/cover_tracker.h"

#include <QEvent>

CoverTracker::CoverTracker(QWidget* cover, QWidget* host) : QObject(cover), cover_(cover), host_(host) {
  if (host_) host_->installEventFilter(this);
  sync();
}

void CoverTracker::sync() {
  if (!cover_ || !host_) return;
  // The cover is a window of its own, placed in screen coordinates, while the host may be a child
  // widget, so its origin is mapped first.
  cover_->setGeometry(QRect(host_->mapToGlobal(QPoint(0, 0)), host_->size()));
}

bool CoverTracker::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) sync();
  return QObject::eventFilter(watched, event);
}
