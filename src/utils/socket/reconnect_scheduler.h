#pragma once

#include "utils/seams/clock_timer.h"
#include "utils/socket/reconnect_backoff.h"

#include <QObject>
#include <QPointer>

#include <functional>

// When a socket's next connection attempt goes: at once after a trigger, or
// after the back-off while attempts keep failing. At most one delayed attempt
// waits at a time; its timer comes from the clock seam and belongs to
// `context`.
class ReconnectScheduler {
 public:
  ReconnectScheduler(QObject* context, std::function<void()> connect);
  ~ReconnectScheduler();
  ReconnectScheduler(const ReconnectScheduler&) = delete;
  ReconnectScheduler& operator=(const ReconnectScheduler&) = delete;

  // Runs the connect step now, or arms the timer for the back-off delay;
  // nothing while a delayed attempt is already waiting.
  void schedule();
  // Forgets a waiting attempt (the connect step is running by other means).
  void cancel();
  bool scheduled() const { return !timer_.isNull(); }

  void recordFailure() { backoff_.recordFailure(); }
  void reset() { backoff_.reset(); }
  const ReconnectBackoff& backoff() const { return backoff_; }

 private:
  QObject* context_;
  std::function<void()> connect_;
  ReconnectBackoff backoff_;
  QPointer<ClockTimer> timer_;
};
