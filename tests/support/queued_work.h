#pragma once

#include "support/event_loop_wait.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"
#include "utils/http/http_manager.h"

#include <QDeadlineTimer>
#include <QNetworkReply>

// Ends the REST calls still on the network and answers how many there were.
// A call left running is answered in whatever test runs next in the same
// process, and its work lands there: a late universe reply writes its cache
// into the next test's folder. Each ended call fails through the usual
// failure path.
inline int abortHttpCalls() {
  int aborted = 0;
  for (QNetworkReply* reply : HttpManager::getInstance()->findChildren<QNetworkReply*>()) {
    if (reply->isFinished()) continue;
    reply->abort();
    ++aborted;
  }
  return aborted;
}

// Waits for the work a test left queued before its folder goes: the calls on
// the network are ended, and the background jobs, their deliveries and the
// file worker are waited for. One step may queue the next (a reply decoded on
// a worker, then the universe read from it, then its cache written), so the
// rounds go on until one finds nothing left. Answers whether everything
// finished in time.
inline bool waitForQueuedWork(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    drainEvents();
    const bool calls = abortHttpCalls() > 0;
    if (!calls && BackgroundJob::waitForPending(0) && FileHelpers::waitForPending(0)) return true;
    drainEvents();
    if (!BackgroundJob::waitForPending(int(deadline.remainingTime()))) return false;
    drainEvents();
    if (!FileHelpers::waitForPending(int(deadline.remainingTime()))) return false;
    if (deadline.hasExpired()) return false;
  }
}
