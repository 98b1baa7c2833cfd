#pragma once

#include "support/event_loop_wait.h"
#include "utils/database/db_result.h"

#include <QObject>

#include <optional>

// Asks the database and waits on the event loop for its answer; nothing when
// none came in time. `ask(context, done)` starts the operation. The answer is
// taken under a context of the wait's own, so that one later than the wait
// is dropped instead of writing into a frame that has returned.
//
//   const auto user = databaseAnswer<DBUser>([&](QObject* c, auto done) { database->getUser(c, done); });
template <class T, class Ask>
std::optional<DbResult<T>> databaseAnswer(Ask&& ask, int timeoutMs = 5000) {
  std::optional<DbResult<T>> answer;
  QObject waiter;
  ask(&waiter, [&answer](const DbResult<T>& r) { answer = r; });
  waitUntil([&] { return answer.has_value(); }, timeoutMs);
  return answer;
}
