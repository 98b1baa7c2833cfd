/*
 * Serves window messages and engine tasks on one thread. EngineLoop::run repeats the core's loop
 * pass, which reaches the system through Win32LoopCalls; that adapter leads back to
 * EngineLoop::processEngines for the tasks.
 */
#include "runner/engine_loop.h"

#include "core/loop_pass.h"
#include "runner/engine_api.h"

namespace {

// The loop pass's system calls.
class Win32LoopCalls {
 public:
  explicit Win32LoopCalls(EngineLoop& loop) : loop_(loop) {}
  int64_t now() { return EngineLoop::now(); }
  // Without handles, just input or the timeout ends the wait. Input already seen by a peek but
  // left in the queue does not wake it, so the queue has to be drained first.
  void waitForInput(uint32_t millis) { MsgWaitForMultipleObjects(0, nullptr, FALSE, millis, QS_ALLINPUT); }
  bool takeMessage() { return PeekMessageW(&message_, nullptr, 0, 0, PM_REMOVE) != 0; }
  bool messageIsQuit() { return message_.message == WM_QUIT; }
  void dispatchMessage() {
    TranslateMessage(&message_);
    DispatchMessageW(&message_);
  }
  int64_t processEngines() { return loop_.processEngines(); }

 private:
  EngineLoop& loop_;
  MSG message_{};
};

}  // namespace

int64_t EngineLoop::now() {
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return runner_core::nanosFromCounter(counter.QuadPart, frequency.QuadPart);
}

int64_t EngineLoop::processEngines() {
  int64_t earliest = runner_core::kNoTime;
  // Read once, so that the delays of all engines count from the same instant.
  const int64_t start = now();
  // A task may end the window and so remove its engine: walk a copy.
  const std::set<ZorbelEngineRef> engines = engines_;
  for (ZorbelEngineRef engine : engines) {
    // An earlier engine's task may have removed this one, whose reference must then not be used.
    if (!engines_.contains(engine)) continue;
    earliest = runner_core::earliestTime(earliest, runner_core::timeAfter(start, engineApi().runDueTasks(engine)));
  }
  return earliest;
}

void EngineLoop::run() {
  Win32LoopCalls calls(*this);
  int64_t next = now();
  while (runner_core::runLoopPass(calls, next) == runner_core::PassEnd::Continue) {
  }
}
