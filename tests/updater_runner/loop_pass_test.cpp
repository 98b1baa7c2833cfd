/*
 * Drives runLoopPass with a fake operating system and checks how long a pass waits, in which order
 * it dispatches messages and runs the engines, and which next time it hands back. The caller keeps
 * that time between passes: a pass reads it to choose its wait, then overwrites it with the
 * earliest time the engines reported.
 */
#include "core/loop_pass.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

using namespace runner_core;

namespace {

// The loop's surroundings: a message queue, a clock that only moves when a
// test says so, and engines whose next times the test scripts.
struct FakeLoopOs {
  // In nanoseconds, so 1'016'000'000 lies 16 ms after this start.
  int64_t clock = 1'000'000'000;
  std::deque<std::string> queue;
  // Set by takeMessage and read by messageIsQuit and dispatchMessage, so a message has to be taken
  // before either is called.
  std::string taken;
  std::vector<uint32_t> waits;
  std::vector<std::string> log;     // dispatches and engine passes in order
  std::deque<int64_t> engineTimes;  // what each processEngines call reports

  int64_t now() { return clock; }
  void waitForInput(uint32_t millis) { waits.push_back(millis); }
  bool takeMessage() {
    if (queue.empty()) return false;
    taken = queue.front();
    queue.pop_front();
    return true;
  }
  bool messageIsQuit() { return taken == "quit"; }
  void dispatchMessage() { log.push_back(taken); }
  int64_t processEngines() {
    log.push_back("engines");
    // Once the script runs out the engines ask for no further pass, which lets a later pass end at
    // kNoTime.
    if (engineTimes.empty()) return kNoTime;
    const int64_t t = engineTimes.front();
    engineTimes.pop_front();
    return t;
  }
};

}  // namespace

TEST(RunnerLoopPass, WaitsUntilTheNextEngineTime) {
  const struct {
    const char* what;
    int64_t next;
    uint32_t wait;
  } cases[] = {
      {"due", 1'000'000'000, 0},          {"past", 900'000'000, 0},        {"16 ms ahead", 1'016'000'000, 16},
      {"0.5 ms ahead", 1'000'500'000, 1}, {"none", kNoTime, kWaitForever},
  };
  for (const auto& c : cases) {
    FakeLoopOs os;
    int64_t next = c.next;
    runLoopPass(os, next);
    ASSERT_EQ(os.waits.size(), 1u);
    EXPECT_EQ(os.waits[0], c.wait) << c.what;
  }
}

TEST(RunnerLoopPass, EmptyQueueRunsTheEnginesOnceAndTakesTheirTime) {
  FakeLoopOs os;
  os.engineTimes = {1'020'000'000};
  int64_t next = 1'000'000'000;
  EXPECT_EQ(runLoopPass(os, next), PassEnd::Continue);
  EXPECT_EQ(os.log, std::vector<std::string>{"engines"});
  EXPECT_EQ(next, 1'020'000'000);

  // The next pass waits the 20 ms; with nothing pending it then sleeps
  // until input.
  runLoopPass(os, next);
  EXPECT_EQ(os.waits.back(), 20u);
  EXPECT_EQ(next, kNoTime);
  runLoopPass(os, next);
  EXPECT_EQ(os.waits.back(), kWaitForever);
}

TEST(RunnerLoopPass, EnginesRunAfterEachMessageAndTheEarliestTimeWins) {
  FakeLoopOs os;
  os.queue = {"a", "b", "c"};
  // One time for each message: of 1.05 s, 1.01 s and none, 1.01 s must survive, although the last
  // call reports kNoTime.
  os.engineTimes = {1'050'000'000, 1'010'000'000, kNoTime};
  int64_t next = kNoTime;
  EXPECT_EQ(runLoopPass(os, next), PassEnd::Continue);
  EXPECT_EQ(os.log, (std::vector<std::string>{"a", "engines", "b", "engines", "c", "engines"}));
  EXPECT_EQ(next, 1'010'000'000);
}

TEST(RunnerLoopPass, QuitEndsAtOnceAndLeavesTheRestQueued) {
  FakeLoopOs os;
  os.queue = {"a", "quit", "b", "c"};
  int64_t next = kNoTime;
  EXPECT_EQ(runLoopPass(os, next), PassEnd::Quit);
  // The quit message leaves the queue but is neither dispatched nor followed by an engine run.
  EXPECT_EQ(os.log, (std::vector<std::string>{"a", "engines"}));
  EXPECT_EQ(os.queue, (std::deque<std::string>{"b", "c"}));
}
