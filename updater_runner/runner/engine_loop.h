#pragma once

// The program's one loop: it serves window messages and the engines' tasks
// and sleeps in between until input arrives or a task is due.

#include "engine/zorbel_engine.h"

#include <cstdint>
#include <set>

class EngineLoop {
 public:
  void addEngine(ZorbelEngineRef engine) { engines_.insert(engine); }
  void removeEngine(ZorbelEngineRef engine) { engines_.erase(engine); }
  // Runs every engine's due tasks; the earliest next task time over all of
  // them (nanoseconds of the loop's clock), or "no time".
  int64_t processEngines();
  // Until the quit message arrives.
  void run();

  static int64_t now();

 private:
  std::set<ZorbelEngineRef> engines_;
};
