#include "utils/common/background_job.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThreadPool>

#include <exception>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
  jobPool().start([job = std::move(job)] {
    try {
      job();
    } catch (const std::exception& e) {
      qWarning() << "background job failed:" << e.what();
    } catch (...) {
      qWarning() << "background job failed";
    }
#if defined(__GLIBC__)
    // Jobs are few and large (megabytes of short-lived JSON): glibc keeps the
    // freed pages in this thread's arena for the life of the process unless
    // they are given back.
    malloc_trim(0);
#endif
  });
}

void BackgroundJob::toEventLoop(std::function<void()> step) {
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, std::move(step), Qt::QueuedConnection);
}

bool BackgroundJob::waitForPending(int timeoutMs) { return jobPool().waitForDone(timeoutMs); }
