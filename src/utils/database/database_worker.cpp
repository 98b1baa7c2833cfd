/*
 * Runs the SQLite work of a database file on a thread of its own. A submitted job is queued to an
 * anchor object living on that thread, where the connection is opened on demand, and its result is
 * queued back to the thread of the worker object. A process-wide table of weak pointers lets
 * callers share a worker per file without keeping it alive. Shutdown and waitForSubmitted() walk
 * the same table and rely on the queue's order, so a call posted last runs last.
 */
#include "utils/database/database_worker.h"

#include "utils/common/private_files.h"
#include "utils/database/database_schema.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMetaObject>
#include <QSemaphore>

DatabaseWorker::DatabaseWorker(QString path, int schemaVersion)
    : path_(std::move(path)), schemaVersion_(schemaVersion) {
  thread_.setObjectName(QStringLiteral("database"));
  anchor_ = new QObject;
  // The anchor has no parent, as moveToThread() requires. Calls posted to it before the thread's
  // event loop starts stay queued until it does.
  anchor_->moveToThread(&thread_);
  thread_.start();
}

DatabaseWorker::~DatabaseWorker() {
  // The thread must have stopped before the next two lines: only then can this thread delete the
  // anchor and close the connection without racing a job.
  finish();
  delete anchor_;
  connection_.reset();
}

void DatabaseWorker::finish() {
  if (!thread_.isRunning()) return;
  // Queued behind every job already submitted, so those still run.
  QMetaObject::invokeMethod(
      anchor_, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
  thread_.wait();
}

namespace {

QHash<QString, std::weak_ptr<DatabaseWorker>>& liveWorkers() {
  static QHash<QString, std::weak_ptr<DatabaseWorker>> workers;
  return workers;
}

}  // namespace

void DatabaseWorker::finishAll() {
  for (const std::weak_ptr<DatabaseWorker>& entry : std::as_const(liveWorkers())) {
    if (auto worker = entry.lock()) worker->finish();
  }
}

std::shared_ptr<DatabaseWorker> DatabaseWorker::forFile(const QString& path, int schemaVersion) {
  static const bool finishedWithTheApplication = [] {
    qAddPostRoutine(&DatabaseWorker::finishAll);
    return true;
  }();
  Q_UNUSED(finishedWithTheApplication);
  auto& workers = liveWorkers();
  // The absolute path makes a relative and a full spelling of one file share a worker; symbolic
  // links are not resolved.
  const QString key = QFileInfo(path).absoluteFilePath();
  // A live worker keeps the schema version it was made with, whatever is passed here. An expired
  // entry locks to null and is replaced below.
  if (auto existing = workers.value(key).lock()) return existing;
  auto worker = std::make_shared<DatabaseWorker>(key, schemaVersion);
  workers.insert(key, worker);
  return worker;
}

bool DatabaseWorker::waitForSubmitted(int timeoutMs) {
  const QDeadlineTimer deadline(timeoutMs);
  // Jobs run in submission order: once a marker posted behind them has run,
  // so have they.
  auto passed = std::make_shared<QSemaphore>();
  int markers = 0;
  for (const std::weak_ptr<DatabaseWorker>& entry : std::as_const(liveWorkers())) {
    const auto worker = entry.lock();
    if (!worker || !worker->thread_.isRunning()) continue;
    worker->post([passed] { passed->release(); });
    ++markers;
  }
  // One permit is needed per marker: with three running workers, three releases must arrive in
  // time. With none running, zero permits are acquired at once and the answer is true. The
  // semaphore is shared because markers may still run after a timeout.
  return passed->tryAcquire(markers, int(deadline.remainingTime()));
}

void DatabaseWorker::open(Done<std::monostate> done) {
  // The job itself is empty; runJob() calls ensureOpen() before it, and that does the work.
  submit<std::monostate>([](SqliteConnection&) { return dbSuccess(); }, std::move(done));
}

DbStatus DatabaseWorker::ensureOpen() {
  if (connection_) return dbSuccess();
  const QString folder = QFileInfo(path_).absolutePath();
  if (!PrivateFiles::makeFolder(folder)) {
    const QString error = QStringLiteral("cannot create the folder ") + folder;
    qWarning().noquote() << "database open failed:" << error;
    return DbStatus::failure(error);
  }
  auto opened = SqliteConnection::open(path_);
  if (!opened.ok) {
    qWarning().noquote() << "database open failed:" << opened.error;
    return DbStatus::failure(opened.error);
  }
  PrivateFiles::restrict(path_);  // SQLite creates it readable by all
  const DbStatus migrated = DatabaseSchema::migrate(*opened.value, schemaVersion_);
  if (!migrated.ok) {
    qWarning().noquote() << "database schema update failed:" << migrated.error;
    return migrated;
  }
  // Stored only after the migration succeeded. On any earlier return connection_ stays null, so
  // the next job starts again from the folder check.
  connection_ = std::move(opened.value);
  return dbSuccess();
}

void DatabaseWorker::post(std::function<void()> onWorker) {
  QMetaObject::invokeMethod(anchor_, std::move(onWorker), Qt::QueuedConnection);
}

void DatabaseWorker::deliver(std::function<void()> onOwner) {
  // With `this` as the receiver, Qt discards calls still queued when the worker object is
  // destroyed.
  QMetaObject::invokeMethod(
      this,
      [fn = std::move(onOwner)] {
        // An exception must not escape into Qt's event loop, so a throwing handler is logged and
        // later deliveries go on.
        try {
          fn();
        } catch (...) {
          qWarning() << "a database result handler failed";
        }
      },
      Qt::QueuedConnection);
}
