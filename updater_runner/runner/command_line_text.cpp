/*
 * Hands runner_core::argumentsAfterProgram three callables: one that splits the process's wide
 * command line, toUtf8 for the texts, and one that frees the block CommandLineToArgvW allocated.
 */
#include "runner/command_line_text.h"

#include "core/command_line.h"

#include <windows.h>
#include <shellapi.h>

std::string toUtf8(const wchar_t* text) {
  if (text == nullptr) return {};
  // Length -1 makes the size include the terminating NUL: L"a b" gives 4 and L"" gives 1, so zero
  // can only mean a failed conversion.
  const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size == 0) return {};
  std::string converted(size, '\0');
  if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, converted.data(), size, nullptr, nullptr) == 0) {
    return {};
  }
  converted.resize(size - 1);  // without the terminating NUL
  return converted;
}

std::vector<std::string> readCommandLineArguments() {
  struct Split {
    wchar_t** argv;
    int argc;
  };
  return runner_core::argumentsAfterProgram(
      [] {
        int argc = 0;
        wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
        return Split{argv, argc};
      },
      toUtf8, [](wchar_t** argv) { LocalFree(argv); });
}
