#include "utils/common/background_job.h"

#include "utils/common/worker_memory.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThreadPool>

#include <exception>
#include <utility>

namespace {

// Two workers: a universe delivery and its filing may overlap.
QThreadPool& jobPool() {
  static QThreadPool* instance = [] {
    auto* pool = new QThreadPool;
    pool->setMaxThreadCount(2);
    // Nothing may run once the application object is being destroyed.
    qAddPostRoutine([] { jobPool().waitForDone(); });
    return pool;
  }();
  return *instance;
}

}  // namespace

void BackgroundJob::post(std::function<void()> job) {
  jobPool().start([job = std::move(job)]() mutable {
    // Jobs are few and large (megabytes of short-lived JSON): their pages
    // are given back once each has run and its captures are gone.
    WorkerMemory::runThenGiveBack([job = std::exchange(job, nullptr)] {
      try {
        job();
      } catch (const std::exception& e) {
        qWarning() << "background job failed:" << e.what();
      } catch (...) {
        qWarning() << "background job failed";
      }
    });
  });
}

void BackgroundJob::toEventLoop(std::function<void()> step) {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(step), Qt::QueuedConnection);
}

bool BackgroundJob::waitForPending(int timeoutMs) { return jobPool().waitForDone(timeoutMs); }
