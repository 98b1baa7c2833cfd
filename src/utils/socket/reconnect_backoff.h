#pragma once

#include <QtGlobal>

// Delay before the next connection attempt of a socket, from the consecutive
// failures: a lost connection and each failed attempt count one. After the
// first failure the attempt goes at once; each further one doubles the wait,
// from 1 s up to 30 s, so that a server that keeps refusing is not hammered.
// A connection that held resets the count.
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
