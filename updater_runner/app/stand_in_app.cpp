// The stand-in for the updater's application code, loaded by the engine as
// data\app.so. It shows what it received (its arguments and the download
// address the client handed over in the documents folder's "updateUrl") and
// follows a script from ZORBEL_APP_SCRIPT so the tests can watch the runner:
//
//   args=FILE        writes the argument count and each argument (UTF-8)
//   url=FILE         reads the documents folder's "updateUrl" and writes it
//   show             asks the window-frame kit to show the window
//   geometry=FILE    writes the top-level window's class, visibility and rectangles
//   timing=MS,FILE   posts a task MS ahead and writes when it ran and how often
//                    the engine ran its due tasks meanwhile
//   ready=FILE       writes the file (the window is on the screen)
//   await=FILE       goes on once the file exists (looked for every 20 ms)
//   close            asks the window-frame kit to close the window
//   close-request    asks the engine to close the window
//
// Steps are separated by ";" and run in order on the engine's thread.

#include "engine/zorbel_engine.h"

#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct StandInApp {
  const ZorbelHost* host = nullptr;
  std::vector<std::string> arguments;
  std::string updateUrl;
  std::vector<std::string> steps;
  size_t nextStep = 0;
  int64_t timingPosted = 0;
  uint64_t timingCallsBefore = 0;
  std::string pendingFile;
};

StandInApp app;

std::wstring wide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring converted(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), converted.data(), size);
  return converted;
}

bool writeFile(const std::string& path, const std::string& content) {
  FILE* file = _wfopen(wide(path).c_str(), L"wb");
  if (file == nullptr) return false;
  std::fwrite(content.data(), 1, content.size(), file);
  return std::fclose(file) == 0;
}

bool fileExists(const std::string& path) { return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string readUpdateUrl() {
  wchar_t documents[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) return {};
  FILE* file = _wfopen((std::wstring(documents) + L"\\updateUrl").c_str(), L"rb");
  if (file == nullptr) return {};
  std::string content;
  char buffer[512];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) content.append(buffer, n);
  std::fclose(file);
  return content;
}

void showWhatWasReceived() {
  std::string text = "Arguments (" + std::to_string(app.arguments.size()) + "):\n";
  for (const std::string& argument : app.arguments) text += "  [" + argument + "]\n";
  text += "\nupdateUrl: " + (app.updateUrl.empty() ? std::string("(none)") : app.updateUrl) + "\n";
  app.host->set_view_text(app.host->context, text.c_str());
}

std::string rectText(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right - r.left) + "," +
         std::to_string(r.bottom - r.top);
}

std::string geometryText() {
  HWND view = app.host->view_window(app.host->context);
  HWND top = view != nullptr ? GetAncestor(view, GA_ROOT) : nullptr;
  if (top == nullptr) return "no window\n";
  wchar_t className[64] = {};
  GetClassNameW(top, className, 64);
  char classUtf8[64] = {};
  WideCharToMultiByte(CP_UTF8, 0, className, -1, classUtf8, sizeof classUtf8, nullptr, nullptr);
  RECT window;
  RECT client;
  RECT viewArea;
  GetWindowRect(top, &window);
  GetClientRect(top, &client);
  GetClientRect(view, &viewArea);
  return std::string("class ") + classUtf8 + "\nvisible " + (IsWindowVisible(top) ? "1" : "0") + "\nwindow " +
         rectText(window) + "\nclient " + rectText(client) + "\nview " + rectText(viewArea) + "\n";
}

void runSteps(void* = nullptr);

void continueLater(uint32_t delayMs) { app.host->post_task(app.host->context, delayMs, runSteps, nullptr); }

void timingDone(void*) {
  const int64_t ran = app.host->now(app.host->context);
  const uint64_t calls = app.host->run_due_count(app.host->context) - app.timingCallsBefore;
  writeFile(app.pendingFile, "posted " + std::to_string(app.timingPosted) + "\nran " + std::to_string(ran) +
                                 "\ncalls " + std::to_string(calls) + "\n");
  runSteps();
}

void awaitFile(void*) {
  if (fileExists(app.pendingFile)) {
    runSteps();
  } else {
    app.host->post_task(app.host->context, 20, awaitFile, nullptr);
  }
}

// Runs steps until one that goes on later.
void runSteps(void*) {
  while (app.nextStep < app.steps.size()) {
    const std::string step = app.steps[app.nextStep++];
    const size_t equals = step.find('=');
    const std::string verb = step.substr(0, equals);
    const std::string argument = equals == std::string::npos ? std::string() : step.substr(equals + 1);
    if (verb == "args") {
      std::string content = std::to_string(app.arguments.size()) + "\n";
      for (const std::string& a : app.arguments) content += a + "\n";
      writeFile(argument, content);
    } else if (verb == "url") {
      writeFile(argument, app.updateUrl);
    } else if (verb == "show" || verb == "close") {
      app.host->call_plugin(app.host->context, "window_frame", verb.c_str());
    } else if (verb == "close-request") {
      app.host->request_close(app.host->context);
    } else if (verb == "geometry") {
      writeFile(argument, geometryText());
    } else if (verb == "ready") {
      writeFile(argument, "ready\n");
    } else if (verb == "await") {
      app.pendingFile = argument;
      awaitFile(nullptr);
      return;
    } else if (verb == "timing") {
      const size_t comma = argument.find(',');
      app.pendingFile = argument.substr(comma + 1);
      app.timingPosted = app.host->now(app.host->context);
      app.timingCallsBefore = app.host->run_due_count(app.host->context);
      app.host->post_task(app.host->context, static_cast<uint32_t>(std::atoi(argument.c_str())), timingDone, nullptr);
      return;
    }
  }
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(separator, start);
    const std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!part.empty()) parts.push_back(part);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

}  // namespace

extern "C" __declspec(dllexport) void zorbel_main(int argc, const char** argv, const ZorbelHost* host) {
  app = StandInApp{};
  app.host = host;
  for (int i = 0; i < argc; ++i) app.arguments.emplace_back(argv[i]);
  app.updateUrl = readUpdateUrl();
  showWhatWasReceived();
  const char* script = std::getenv("ZORBEL_APP_SCRIPT");
  app.steps = split(script != nullptr ? script : "", ';');
  // The first steps run from the loop, once the window and the kit are set up.
  continueLater(0);
}
