#pragma once

#include "utils/database/db_result.h"
#include "utils/database/sqlite_connection.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <utility>

// The one thread that owns a database file's connection. Jobs run there one
// at a time, in the order they were submitted; each job's result is handed
// back to the thread that owns this object (the GUI thread) with a queued
// call. The connection is opened (and its schema brought up to date) by the
// first job that needs it; a failed open is retried by the next job.
//
// One worker per file for the whole process (`forFile`), so that every
// manager of the same file shares its connection and its order of jobs.
class DatabaseWorker : public QObject {
 public:
  template <class T>
  using Job = std::function<DbResult<T>(SqliteConnection&)>;
  template <class T>
  using Done = std::function<void(const DbResult<T>&)>;

  DatabaseWorker(QString path, int schemaVersion);
  // Lets the jobs already submitted finish, then stops the thread and closes
  // the connection. Results not yet delivered are dropped.
  ~DatabaseWorker() override;

  static std::shared_ptr<DatabaseWorker> forFile(const QString& path, int schemaVersion);

  // Waits until every worker has run the jobs submitted so far (their results
  // may still wait in the loop's queue); false when the time ran out.
  static bool waitForSubmitted(int timeoutMs);

  const QString& path() const { return path_; }

  // Runs `job` on the worker; `done` gets its result on this object's thread.
  template <class T>
  void submit(Job<T> job, Done<T> done);

  // Only opens the file and brings its schema up to date.
  void open(Done<std::monostate> done);

 private:
  // Worker side.
  DbStatus ensureOpen();
  template <class T>
  DbResult<T> runJob(const Job<T>& job);

  // Lets the jobs already submitted finish and stops the thread; idempotent.
  // Also runs for every worker while the application object is being
  // destroyed, since a thread woken by a posted call after that may never
  // see the call.
  void finish();
  static void finishAll();

  void post(std::function<void()> onWorker);
  void deliver(std::function<void()> onOwner);

  QString path_;
  int schemaVersion_;
  QThread thread_;
  QObject* anchor_ = nullptr;                     // lives on the worker thread; target of posted jobs
  std::shared_ptr<SqliteConnection> connection_;  // touched by the worker only
};

template <class T>
DbResult<T> DatabaseWorker::runJob(const Job<T>& job) {
  const DbStatus opened = ensureOpen();
  if (!opened.ok) return DbResult<T>::failure(opened.error);
  try {
    return job(*connection_);
  } catch (...) {
    return DbResult<T>::failure(QStringLiteral("unexpected failure of a database job"));
  }
}

template <class T>
void DatabaseWorker::submit(Job<T> job, Done<T> done) {
  struct Task {
    Job<T> job;
    Done<T> done;
  };
  auto task = std::make_shared<Task>(Task{std::move(job), std::move(done)});
  post([this, task]() mutable {
    auto result = std::make_shared<DbResult<T>>(runJob<T>(task->job));
    deliver([task = std::move(task), result]() mutable {
      // The task ends here, on the loop's thread, with the callback's
      // captures: the queued call itself may be let go later on the worker's.
      const std::shared_ptr<Task> delivered = std::exchange(task, nullptr);
      if (delivered->done) delivered->done(*result);
    });
  });
}
