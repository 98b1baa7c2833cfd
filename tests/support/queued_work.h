#pragma once

#include "support/event_loop_wait.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"

// Waits for the work a test left queued before its folder goes: the
// background jobs, then their deliveries (which may queue file work), then
// the file worker. Answers whether everything finished in time.
inline bool waitForQueuedWork(int timeoutMs) {
  const bool jobs = BackgroundJob::waitForPending(timeoutMs);
  drainEvents();
  return FileHelpers::waitForPending(timeoutMs) && jobs;
}
