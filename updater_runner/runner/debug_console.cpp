/*
 * Gives the console routines in runner_core their real Win32, C runtime and engine calls as one
 * table. Both entry points pass the same table and differ in the core routine they call.
 */
#include "runner/debug_console.h"

#include "core/console_attach.h"
#include "runner/engine_api.h"

#include <windows.h>
#include <io.h>

#include <cstdio>
#include <iostream>

namespace {

const runner_core::ConsoleCalls& systemConsoleCalls() {
  // Built on first use and then shared. The engine table is looked up when the last entry runs, so
  // a table set for testing takes effect here too.
  static const runner_core::ConsoleCalls calls{
      [] { return AttachConsole(ATTACH_PARENT_PROCESS) != 0; },
      [] { return IsDebuggerPresent() != 0; },
      [] { return AllocConsole() != 0; },
      [] { return std::freopen("CONOUT$", "w", stdout) != nullptr; },
      [] { return std::freopen("CONOUT$", "w", stderr) != nullptr; },
      [](int descriptor) { _dup2(_fileno(stdout), descriptor); },
      [] { std::ios::sync_with_stdio(true); },
      [] { engineApi().resyncOutputStreams(); },
  };
  return calls;
}

}  // namespace

void attachDebugConsole() { runner_core::attachDebugConsole(systemConsoleCalls()); }

void attachStartupConsole() { runner_core::attachStartupConsole(systemConsoleCalls()); }
