#pragma once

#include <functional>

// The one background worker for file appends and cache writes: jobs run one
// at a time in the order they were posted. A job must not throw.
class FileWorker {
 public:
  static void post(std::function<void()> job);
  static bool waitForPending(int timeoutMs);
};
