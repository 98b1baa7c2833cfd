#pragma once

#include "utils/common/background_job.h"

#include <QSemaphore>

// Keeps both background workers busy until released, so that a job posted
// meanwhile waits in the queue.
class HeldWorkers {
 public:
  HeldWorkers() {
    for (int i = 0; i < kWorkers; ++i) BackgroundJob::post([this] { gate_.acquire(); });
  }
  ~HeldWorkers() { release(); }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;
  void release() {
    if (held_) gate_.release(kWorkers);
    held_ = false;
  }

 private:
  static constexpr int kWorkers = 2;
  QSemaphore gate_;
  bool held_ = true;
};
