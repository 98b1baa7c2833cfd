#include "utils/common/file_worker.h"

#include <QDebug>
#include <QThreadPool>

#include <exception>

namespace {

// One thread: a pool of one runs its queue first in, first out.
QThreadPool& pool() {
  static QThreadPool* instance = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(1);
    p->setExpiryTimeout(-1);
    return p;
  }();
  return *instance;
}

}  // namespace

void FileWorker::post(std::function<void()> job) {
  pool().start([job = std::move(job)] {
    try {
      job();
    } catch (const std::exception& e) {
      qWarning() << "file job failed:" << e.what();
    } catch (...) {
      qWarning() << "file job failed";
    }
  });
}

bool FileWorker::waitForPending(int timeoutMs) { return pool().waitForDone(timeoutMs); }
