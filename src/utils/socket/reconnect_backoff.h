#pragma once

#include <QtGlobal>

// Delay before the next connection attempt of a socket. After a success (or
// at first) and after a single failure the attempt goes at once; each further
// consecutive failure doubles the wait, from 1 s up to 30 s, so that a server
// that keeps refusing is not hammered.
class ReconnectBackoff {
 public:
  static constexpr qint64 kFirstDelayMs = 1000;
  static constexpr qint64 kMaxDelayMs = 30000;

  qint64 nextDelayMs() const;
  void recordFailure() { ++failures_; }
  void reset() { failures_ = 0; }
  int failures() const { return failures_; }

 private:
  int failures_ = 0;
};
