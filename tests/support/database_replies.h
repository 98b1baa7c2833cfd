#pragma once

#include "support/event_loop_wait.h"
#include "utils/database/database_worker.h"
#include "utils/database/db_reply_ticket.h"

#include <QDeadlineTimer>

// Runs what is queued, the database's results among them, until no database
// reply is on its way (a delivered result may ask the database again), or
// answers false when `timeoutMs` ran out first. A reply to a controller the
// tear-down closed is dropped on arrival, but only once the worker ran it.
inline bool waitForDatabaseReplies(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  drainEvents();
  while (DbReplyTicket::onTheirWay() > 0) {
    if (deadline.hasExpired() || !DatabaseWorker::waitForSubmitted(int(deadline.remainingTime()))) return false;
    drainEvents();
  }
  return true;
}
