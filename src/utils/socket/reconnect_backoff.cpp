/*
 * Turns the failure count into a wait: 2 failures give 1000 ms, 6 give 16000, 7 the 30000 cap.
 */
#include "utils/socket/reconnect_backoff.h"

qint64 ReconnectBackoff::nextDelayMs() const {
  if (failures_ <= 1) return 0;
  qint64 delay = kFirstDelayMs;
  for (int i = 2; i < failures_ && delay < kMaxDelayMs; ++i) delay *= 2;
  return qMin(delay, kMaxDelayMs);
}
