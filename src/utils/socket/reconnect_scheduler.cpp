/*
 * Runs the connect step at once or through one clock timer, with the wait taken from the failure
 * count. A set `timer_` is what marks an attempt as waiting, so scheduling, cancelling and firing
 * all go through it.
 */
#include "utils/socket/reconnect_scheduler.h"

#include "utils/seams/clock.h"
#include "utils/socket/socket_environment.h"

ReconnectScheduler::ReconnectScheduler(QObject* context, std::function<void()> connect)
    : context_(context), connect_(std::move(connect)) {}

ReconnectScheduler::~ReconnectScheduler() { cancel(); }

void ReconnectScheduler::schedule() {
  if (timer_) return;
  const qint64 delay = backoff_.nextDelayMs();
  if (delay <= 0) {
    connect_();
    return;
  }
  timer_ = Seams::clock().singleShot(context_, delay, [this] {
    // Cleared before connecting, since schedule() does nothing while the timer is set.
    timer_.clear();
    connect_();
  });
}

void ReconnectScheduler::cancel() { ClockTimer::release(timer_); }

void ReconnectScheduler::setWanted(bool wanted) {
  wanted_ = wanted;
  if (!wanted) cancel();
}

void ReconnectScheduler::retry(bool attemptUnderWay) {
  if (wanted_ && !attemptUnderWay && SocketEnvironment::isEmailLogin()) schedule();
}

void ReconnectScheduler::noteDown(bool down) {
  // Starts as not down, so a first call with false announces nothing.
  if (down == shownDown_) return;
  shownDown_ = down;
  SocketEnvironment::fireConnectionChanged();
}
