#pragma once

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>

// Runs the event loop until `done` holds or `timeoutMs` passes; never sleeps.
// Answers whether `done` held. Between events it waits for the next one
// (the overload of processEvents with a time limit never waits: it spun a
// core, which a busy machine's other threads wanted), and a tick wakes it
// for a condition that no event of this thread announces.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QDeadlineTimer deadline(timeoutMs);
  QTimer tick;
  tick.start(20);
  while (!done()) {
    if (deadline.hasExpired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// Runs every event already posted (queued calls, deferred deletes) and what
// they post in turn, until a turn finds nothing due. Deletes asked for from
// the test's own code (a fixture closing its controllers) are run too: no
// event loop runs above a test, so Qt would otherwise keep them until some
// later test's wait, where a closed controller still took its deliveries.
inline void drainEvents() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  // A bound for an object that posts to itself on every turn.
  for (int turn = 0; turn < 100; ++turn) {
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!dispatcher || !dispatcher->processEvents(QEventLoop::AllEvents)) return;
  }
}
