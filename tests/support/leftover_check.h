#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

// Fails a test that leaves work for the tests after it in the same process.
// Each test program runs whole in one process, so such work would otherwise
// run inside a later test, against that test's state or a broker already
// gone: a start-up test's universe delivery once reached a closed, not yet
// deleted controller in the next test and crashed there.
//
// It runs after the fixture's tear-down and destructor: it waits for the
// workers, then runs what is still queued under the test's own name (so a
// crash there names the test that left the work) and fails the test for
//   - a job still running on a worker a minute after the test;
//   - a database reply on its way: a job queued or running on the
//     database's worker, or its result queued back to the loop;
//   - a call still queued to an object (a reply on its way, a slot of an
//     object the test left behind);
//   - a controller closed but not yet deleted: closed controllers keep
//     taking the deliveries their own code did not bind;
//   - a window still open.
// Deletes the test's code asked for outside any event (a dismissal called
// from the test body) run here without failing it: no event loop runs above
// a test, where the application would have run them on its return.
// Calls queued to the application object run without failing it too: the
// event bus and the workers deliver through it, each delivery checking its
// own context, and the bus leaves an empty round behind a burst.
//
// A fixture owns what its deliveries touch and finishes it in its tear-down,
// before its broker goes (waitForQueuedWork, drainEvents).
class LeftoverCheck : public ::testing::EmptyTestEventListener {
 public:
  // Called first in the tear-down of a fixture that has a database of its
  // own: fails the test when its body ended with a database reply on its
  // way to a callback of the test's own (under a bare QObject or no context).
  // The tear-down finishes the database's work before the check above runs,
  // so it would deliver that reply, with a fixture's object still there to
  // take it, after the body's locals the callback writes to are gone. The
  // client's controllers are closed by the tear-down and drop theirs.
  static void expectNoDatabaseReplyOnItsWay();

  void OnTestStart(const ::testing::TestInfo& test) override;
  void OnTestEnd(const ::testing::TestInfo& test) override;

 private:
  QList<QPointer<QWidget>> windowsBefore_;
};
