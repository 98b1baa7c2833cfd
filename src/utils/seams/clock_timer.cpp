/*
 * Keeps the active flag and the firing rules, while subclasses do the waiting through arm and
 * disarm and report back through expire.
 */
#include "utils/seams/clock_timer.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

ClockTimer::ClockTimer(QObject* context) : QObject(context ? context : QCoreApplication::instance()) {}

void ClockTimer::start(qint64 intervalMs) {
  intervalMs_ = qMax<qint64>(0, intervalMs);
  active_ = true;
  arm(intervalMs_, singleShot_);
}

void ClockTimer::stop() {
  if (!active_) return;
  active_ = false;
  disarm();
}

void ClockTimer::release(QPointer<ClockTimer>& timer) {
  if (!timer) return;
  timer->stop();
  timer->deleteLater();
  timer.clear();
}

void ClockTimer::expire() {
  if (!active_) return;
  // Cleared before the callback runs, so a callback that calls start again leaves active_ true and
  // the timer escapes the deletion below.
  if (singleShot_) active_ = false;
  try {
    if (callback_) callback_();
  } catch (const std::exception& e) {
    qWarning() << "timer callback failed:" << e.what();
  } catch (...) {
    qWarning() << "timer callback failed";
  }
  if (singleShot_ && deleteAfterFiring_ && !active_) deleteLater();
}
