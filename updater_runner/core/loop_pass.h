#pragma once

// One pass of the runner's loop with the system calls injected, so the main
// tree's native tests drive it with a fake queue and clock.

#include "core/loop_time.h"

namespace runner_core {

enum class PassEnd { Continue, Quit };

// `Os` provides:
//   int64_t now();                       the clock in nanoseconds
//   void waitForInput(uint32_t millis);  sleeps until input or the time-out
//   bool takeMessage();                  removes the next message, false when none
//   bool messageIsQuit();                the taken message is the quit message
//   void dispatchMessage();              translates and dispatches it
//   int64_t processEngines();            runs due tasks: earliest next time or kNoTime
//
// Waits for input or until `next` (the next engine time), then serves the
// queue: an empty queue runs the engines once; otherwise every message is
// dispatched and the engines run after each, so a busy queue cannot starve
// them. The quit message ends at once and leaves the rest queued. `next`
// becomes the earliest time reported in this pass.
template <class Os>
PassEnd runLoopPass(Os& os, int64_t& next) {
  os.waitForInput(waitMillisUntil(next, os.now()));
  int64_t earliest = kNoTime;
  if (!os.takeMessage()) {
    next = os.processEngines();
    return PassEnd::Continue;
  }
  do {
    if (os.messageIsQuit()) return PassEnd::Quit;
    os.dispatchMessage();
    earliest = earliestTime(earliest, os.processEngines());
  } while (os.takeMessage());
  next = earliest;
  return PassEnd::Continue;
}

}  // namespace runner_core
