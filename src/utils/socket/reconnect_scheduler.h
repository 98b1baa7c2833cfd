#pragma once

#include "utils/seams/clock_timer.h"
#include "utils/socket/reconnect_backoff.h"

#include <QObject>
#include <QPointer>

#include <functional>

// When a socket's next connection attempt goes: at once after a trigger, or
// after the back-off while attempts keep failing. At most one delayed attempt
// waits at a time; its timer comes from the clock seam and belongs to
// `context`. It also keeps whether the session wants the connection: opened
// by the session and not closed by it since (a lost network, a sign-out),
// which is what makes a lost connection worth trying again, and tells the
// rest of the client when a wanted connection goes down or comes back.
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

  // Unwanted, a waiting attempt is forgotten with it.
  void setWanted(bool wanted);
  bool wanted() const { return wanted_; }
  // After a lost connection or a failed attempt: the next attempt, while the
  // connection is wanted, a customer is signed in and no attempt is under way.
  void retry(bool attemptUnderWay);
  // Announces each change of whether the wanted connection is down
  // (SocketPushes::Push::kConnectionChanged).
  void noteDown(bool down);

  void recordFailure() { backoff_.recordFailure(); }
  void reset() { backoff_.reset(); }
  const ReconnectBackoff& backoff() const { return backoff_; }

 private:
  QObject* context_;
  std::function<void()> connect_;
  ReconnectBackoff backoff_;
  QPointer<ClockTimer> timer_;
  bool wanted_ = false;
  bool shownDown_ = false;
};
