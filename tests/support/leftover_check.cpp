/*
 * Checks each test in two halves: the open windows are noted when it starts, and at its end
 * whatever it left behind is gathered into one list and reported as a single failure. The end goes
 * from counting to waiting, because the waits change what there is to count. Database replies are
 * counted first, the workers finish next, and the events then delivered are counted by a filter on
 * the application. Windows come last, once those deliveries have had their chance to close some.
 */
#include "support/leftover_check.h"

#include "support/database_replies.h"
#include "support/event_loop_wait.h"
#include "utils/common/background_job.h"
#include "utils/common/file_helpers.h"
#include "utils/database/database_worker.h"
#include "utils/database/db_reply_ticket.h"

#include <QApplication>
#include <QEvent>
#include <QMap>
#include <QStringList>

namespace {

// Long enough for a loaded two-core machine to finish a universe's filing.
constexpr int kWorkerWaitMs = 60000;

// Counts, by the class of their receiver, the calls queued to objects and
// the deletes of controllers that run while it is installed.
class LeftoverEvents : public QObject {
 public:
  // Class name to number of events. QMap iterates in key order, so the failure text lists the
  // classes alphabetically whatever order the events came in.
  QMap<QString, int> calls;
  QMap<QString, int> controllers;

  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QString type = QString::fromLatin1(receiver->metaObject()->className());
    // The class is matched by its name through the meta-object, which takes in subclasses and
    // needs no header of the controllers here.
    if (event->type() == QEvent::DeferredDelete && receiver->inherits("QDLogic"))
      ++controllers[type];
    else if (event->type() == QEvent::MetaCall && receiver != QCoreApplication::instance() &&
             !isAnimationDriver(type) &&
             !dynamic_cast<DatabaseWorker*>(receiver))  // counted apart, as replies on their way
      ++calls[type];
    // False lets the event go on to its receiver: the filter counts the leftover work but does not
    // hold it back.
    return false;
  }

 private:
  // Qt's animation drivers stop their timers with a queued call of their own
  // after the last animation ended.
  static bool isAnimationDriver(const QString& type) {
    // Compared by name because Qt declares these two classes only in its private headers.
    return type == QLatin1String("QAnimationTimer") || type == QLatin1String("QUnifiedTimer");
  }
};

QString described(const QMap<QString, int>& counts) {
  QStringList parts;
  // Counts of A = 2 and B = 1 become "A (2), B (1)".
  for (auto it = counts.begin(); it != counts.end(); ++it)
    parts << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value());
  return parts.join(QStringLiteral(", "));
}

QString databaseReplies(int count) {
  return count == 1 ? QStringLiteral("a database reply on its way")
                    : QStringLiteral("%1 database replies on their way").arg(count);
}

}  // namespace

void LeftoverCheck::expectNoDatabaseReplyOnItsWay() {
  const int replies = DbReplyTicket::toBareContexts();
  if (replies == 0) return;
  // ADD_FAILURE records the failure without leaving the function, so the tear-down that called
  // this still runs to its end.
  ADD_FAILURE() << "the test's body ended with " << databaseReplies(replies).toStdString()
                << " to a callback of its own: the tear-down would deliver it after the body's locals it may write "
                   "to are gone (wait in the body for what it asked, or ask under a context of the body's own)";
}

void LeftoverCheck::OnTestStart(const ::testing::TestInfo&) {
  windowsBefore_.clear();
  // A QPointer turns null when its window is destroyed, so a later window that happens to get the
  // same address is not taken for an old one.
  for (QWidget* window : QApplication::topLevelWidgets()) windowsBefore_ << window;
}

void LeftoverCheck::OnTestEnd(const ::testing::TestInfo&) {
  QStringList left;
  // Read before the waits below, which would deliver these replies and bring the count down.
  const int replies = DbReplyTicket::onTheirWay();
  if (replies > 0) left << databaseReplies(replies);
  // The second wait is skipped when the first one times out; either way the message is the same.
  if (!BackgroundJob::waitForPending(kWorkerWaitMs) || !FileHelpers::waitForPending(kWorkerWaitMs))
    left << QStringLiteral("a job still running on a worker a minute later");

  // Only events delivered while the filter is installed are counted, so it has to be in place
  // before the wait that delivers them.
  LeftoverEvents events;
  qApp->installEventFilter(&events);
  if (!waitForDatabaseReplies(kWorkerWaitMs)) left << QStringLiteral("a database job still running a minute later");
  qApp->removeEventFilter(&events);
  if (!events.calls.isEmpty()) left << QStringLiteral("calls still queued to ") + described(events.calls);
  if (!events.controllers.isEmpty())
    left << QStringLiteral("controllers closed but not deleted: ") + described(events.controllers);

  QStringList windows;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (!windowsBefore_.contains(window)) windows << QString::fromLatin1(window->metaObject()->className());
  windowsBefore_.clear();
  if (!windows.isEmpty()) left << QStringLiteral("windows still open: ") + windows.join(QStringLiteral(", "));

  if (!left.isEmpty())
    ADD_FAILURE() << "the test left work for the next test in this process, once its fixture had gone: "
                  << left.join(QStringLiteral("; ")).toStdString()
                  << " (a fixture finishes what its test started in its tear-down, before its broker goes: "
                     "waitForQueuedWork, drainEvents)";
}
