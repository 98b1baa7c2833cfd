#include "utils/common/worker_memory.h"

#include <QMutex>

#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QMutex giveBackMutex;
std::function<void()> giveBackOverride;

void giveBackPages() {
  std::function<void()> giveBack;
  {
    QMutexLocker lock(&giveBackMutex);
    giveBack = giveBackOverride;
  }
  if (giveBack) {
    giveBack();
    return;
  }
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void WorkerMemory::runThenGiveBack(std::function<void()> job) {
  {
    // Owned here, so that it dies before the pages are given back: a job
    // destroyed afterwards would leave its captures' pages in the arena.
    const std::function<void()> owned = std::move(job);
    if (owned) owned();
  }
  giveBackPages();
}

void WorkerMemory::setUpAllocator() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, kAllocatorThresholdBytes);
  mallopt(M_TRIM_THRESHOLD, kAllocatorThresholdBytes);
#endif
}

void WorkerMemory::setGiveBack(std::function<void()> giveBack) {
  QMutexLocker lock(&giveBackMutex);
  giveBackOverride = std::move(giveBack);
}
