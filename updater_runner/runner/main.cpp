// tarvo_update: hosts the updater's application code in the engine, in one
// DPI-aware window, until that window closes.

#include "runner/command_line_text.h"
#include "runner/debug_console.h"
#include "runner/engine_loop.h"
#include "runner/zorbel_window.h"

#include <windows.h>
#include <objbase.h>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  // Libraries come from the program's folder and System32 only, never from
  // the working folder.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  attachStartupConsole();
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineLoop loop;
  int exitCode = 0;
  {
    ZorbelWindow window(loop, EngineProject::inDataFolder(readCommandLineArguments()));
    if (window.createTopWindow(L"tarvo_update", {10, 10}, {1280, 720})) {
      window.setQuitWhenClosed(true);
      loop.run();
    } else {
      exitCode = 1;
    }
  }
  CoUninitialize();
  return exitCode;
}
