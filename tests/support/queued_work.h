#pragma once

#include "support/database_replies.h"
#include "support/event_loop_wait.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"
#include "utils/database/db_reply_ticket.h"
#include "utils/http/curl_loop.h"
#include "utils/http/curl_request.h"
#include "utils/http/http_manager.h"

#include <QDeadlineTimer>

// Ends the REST calls still on the network and answers how many there were.
// A call left running is answered in whatever test runs next in the same
// process, and its work lands there: a late universe reply writes its cache
// into the next test's folder. Each ended call fails through the usual
// failure path.
inline int abortHttpCalls() { return HttpManager::getInstance()->findChild<CurlLoop*>()->cancelAll(); }

// The calls the client has not finished with: on the network, or answered
// and still being decoded or reported.
inline int httpCallsInProgress() { return int(HttpManager::getInstance()->findChildren<CurlRequest*>().size()); }

// Waits for the work a test left queued before its folder and its broker go:
// the calls on the network are ended, and the calls being reported, the
// background jobs, the database's replies, their deliveries, deferred
// deletes and the file worker are waited for. One step may queue the next (a reply decoded on a worker,
// then the universe read from it, then its cache written), so the rounds go
// on until one finds nothing left. Answers whether everything finished in
// time.
inline bool waitForQueuedWork(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  const auto idle = [] {
    return httpCallsInProgress() == 0 && BackgroundJob::waitForPending(0) && FileHelpers::waitForPending(0) &&
           DbReplyTicket::onTheirWay() == 0;
  };
  for (;;) {
    drainEvents();
    abortHttpCalls();
    if (idle()) {
      // What the last jobs delivered may have queued more.
      drainEvents();
      if (idle()) return true;
    }
    if (!BackgroundJob::waitForPending(int(deadline.remainingTime()))) return false;
    if (!FileHelpers::waitForPending(int(deadline.remainingTime()))) return false;
    if (!waitForDatabaseReplies(int(deadline.remainingTime()))) return false;
    // A call's next step may wait for a turn of the event loop.
    if (httpCallsInProgress() > 0) waitUntil([] { return httpCallsInProgress() == 0; }, 20);
    if (deadline.hasExpired()) return false;
  }
}
