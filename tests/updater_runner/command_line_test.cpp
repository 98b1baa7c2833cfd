/*
 * Tests two pieces of the runner's start without the real system calls: turning the split command
 * line into arguments, and attaching a console. Both take their system calls as callables, so the
 * tests pass in fakes. The argument test compares results and counts releases; the console test
 * scripts each answer and compares the recorded sequence of calls.
 */
#include "core/command_line.h"
#include "core/console_attach.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace runner_core;

namespace {

// The split arguments as the system would give them; "<bad>" stands for an
// argument that is not valid UTF-16.
struct SplitResult {
  const char* const* argv;
  int argc;
};

// Passes three callables on: one gives the split, one converts an argument, and one frees the
// split and here only counts. The result therefore shows both the arguments and how often the
// memory would have been released.
std::vector<std::string> argumentsOf(const std::vector<const char*>& split, int* releases) {
  return argumentsAfterProgram(
      [&] {
        // An empty list stands for a failed split and must give a null argv; data() of an empty
        // vector need not be null.
        return SplitResult{split.empty() ? nullptr : split.data(), static_cast<int>(split.size())};
      },
      [](const char* text) { return std::string(text) == "<bad>" ? std::string() : std::string(text); },
      [releases](const char* const*) { ++*releases; });
}

}  // namespace

TEST(RunnerArguments, EverythingAfterTheProgramNameInOrder) {
  const struct {
    std::vector<const char*> split;
    std::vector<std::string> arguments;
    int releases;
  } cases[] = {
      {{"C:\\u\\seldra_update.exe"}, {}, 1},
      {{"runner", "a b", "\xC3\xBC"}, {"a b", "\xC3\xBC"}, 1},
      {{"runner", "x", "<bad>", "y"}, {"x", "", "y"}, 1},  // kept in its place as ""
      {{}, {}, 0},                                         // the split failed: nothing to free
  };
  for (const auto& c : cases) {
    int releases = 0;
    EXPECT_EQ(argumentsOf(c.split, &releases), c.arguments);
    EXPECT_EQ(releases, c.releases);
  }
}

namespace {

// The console calls record what they were asked; each answer is scripted.
struct ConsoleScript {
  // The defaults describe a start with no parent console and no debugger, where later steps would
  // succeed. Each case names only the answers that differ.
  bool parent = false;
  bool debugger = false;
  bool allocate = true;
  bool stdoutReopens = true;
  bool stderrReopens = true;
};
// The fakes below capture nothing, so they reach the current case and the log through these two
// globals. script must point at a case before any fake that answers runs.
const ConsoleScript* script = nullptr;
std::vector<std::string> recorded;

// The fakes fill ConsoleCalls by position, so their order here must follow the order of its
// members.
ConsoleCalls recordingCalls() {
  return {
      [] {
        recorded.push_back("attach");
        return script->parent;
      },
      [] {
        recorded.push_back("debugger?");
        return script->debugger;
      },
      [] {
        recorded.push_back("alloc");
        return script->allocate;
      },
      [] {
        recorded.push_back("stdout");
        return script->stdoutReopens;
      },
      [] {
        recorded.push_back("stderr");
        return script->stderrReopens;
      },
      [](int fd) { recorded.push_back("dup " + std::to_string(fd)); },
      [] { recorded.push_back("sync"); },
      [] { recorded.push_back("engine resync"); },
  };
}

}  // namespace

TEST(RunnerConsole, BranchesOfTheStart) {
  using Calls = std::vector<std::string>;
  // A parent console ends the sequence after "attach", even with a debugger present. When
  // reopening fails, each stream gets its duplicate right after its own attempt, "dup 1" after
  // "stdout" and "dup 2" after "stderr", and the sequence still goes on to both syncs.
  const struct {
    const char* what;
    ConsoleScript given;
    Calls calls;
  } cases[] = {
      {"started from a console", {.parent = true, .debugger = true}, {"attach"}},
      {"no console, no debugger", {}, {"attach", "debugger?"}},
      {"under a debugger",
       {.debugger = true},
       {"attach", "debugger?", "alloc", "stdout", "stderr", "sync", "engine resync"}},
      {"allocation fails", {.debugger = true, .allocate = false}, {"attach", "debugger?", "alloc"}},
      {"reopening fails: the descriptors are duplicated",
       {.debugger = true, .stdoutReopens = false, .stderrReopens = false},
       {"attach", "debugger?", "alloc", "stdout", "dup 1", "stderr", "dup 2", "sync", "engine resync"}},
  };
  for (const auto& c : cases) {
    script = &c.given;
    // The log is shared by the cases, so calls of the one before would otherwise lead this one.
    recorded.clear();
    attachStartupConsole(recordingCalls());
    // Comparing the whole list checks the order and also that no further call was made.
    EXPECT_EQ(recorded, c.calls) << c.what;
  }
  // The cases are locals of this test, so the pointer would dangle once it returns.
  script = nullptr;
}
