#pragma once

// The runner's console set-up through a table of system calls, so both
// branches are testable without a console (Wine cannot show them: it never
// has a parent console from a Unix shell and is pre-attached under cmd).

namespace runner_core {

struct ConsoleCalls {
  bool (*attachParentConsole)();  // AttachConsole(ATTACH_PARENT_PROCESS)
  bool (*debuggerPresent)();      // IsDebuggerPresent
  bool (*allocateConsole)();      // AllocConsole
  bool (*reopenStdout)();         // freopen of stdout on "CONOUT$", "w"
  bool (*reopenStderr)();         // freopen of stderr on "CONOUT$", "w"
  void (*duplicateStdoutTo)(int descriptor);  // _dup2(_fileno(stdout), descriptor)
  void (*syncStandardStreams)();  // std::ios::sync_with_stdio(true)
  void (*resyncEngineStreams)();  // the engine library's resynchronisation
};

// A fresh console for a run under a debugger, with both streams on it. When
// no console can be allocated the streams are left as they were.
inline void attachDebugConsole(const ConsoleCalls& calls) {
  if (!calls.allocateConsole()) return;
  if (!calls.reopenStdout()) calls.duplicateStdoutTo(1);
  if (!calls.reopenStderr()) calls.duplicateStdoutTo(2);
  calls.syncStandardStreams();
  calls.resyncEngineStreams();
}

// The parent's console when there is one, else a new one only under a
// debugger; otherwise output goes wherever the standard handles point.
inline void attachStartupConsole(const ConsoleCalls& calls) {
  if (!calls.attachParentConsole() && calls.debuggerPresent()) attachDebugConsole(calls);
}

}  // namespace runner_core
