#pragma once

#include "utils/common/background_job.h"

#include <QSemaphore>

#include <memory>

// Keeps both background workers busy until released, so that a job posted
// meanwhile waits in the queue. The constructor returns once both workers
// are inside their holding job; the jobs share the gates, so a worker that
// leaves its job after the holder has gone never touches a destroyed one.
class HeldWorkers {
 public:
  HeldWorkers() {
    for (int i = 0; i < kWorkers; ++i) {
      BackgroundJob::post([gate = gate_, started = started_] {
        started->release();
        gate->acquire();
      });
    }
    started_->acquire(kWorkers);
  }
  ~HeldWorkers() { release(); }
  HeldWorkers(const HeldWorkers&) = delete;
  HeldWorkers& operator=(const HeldWorkers&) = delete;
  void release() {
    if (held_) gate_->release(kWorkers);
    held_ = false;
  }

 private:
  static constexpr int kWorkers = 2;
  std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>();
  std::shared_ptr<QSemaphore> started_ = std::make_shared<QSemaphore>();
  bool held_ = true;
};
