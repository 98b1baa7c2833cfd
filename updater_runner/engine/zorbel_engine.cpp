// The engine stand-in: enough of the toolkit engine for the runner and its
// tests. It checks the project's files, loads the application library by
// full path, runs the application's tasks from a priority queue and paints
// the text the application gives it into its view, a child window.

#define ZORBEL_ENGINE_BUILDING
#include "engine/zorbel_engine.h"

#include "core/loop_time.h"

#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <queue>
#include <string>
#include <vector>

// The engine keeps these by plugin name in a std::map, so a registrar's address stays valid while
// others are added. Until a handler is set, calls to the plugin answer false.
struct ZorbelRegistrarState {
  ZorbelMethodHandler handler = nullptr;
  void* userData = nullptr;
  ZorbelEngineState* engine = nullptr;
};

// Lives inside the controller. The view's window procedure holds a raw pointer to it, so it must
// outlive the window.
struct ZorbelViewState {
  HWND window = nullptr;
  std::wstring text;
};

namespace {

// `data` is not owned: tasks still queued when the engine is destroyed are dropped without being
// run, and nothing frees what they point to.
struct Task {
  int64_t due;
  uint64_t sequence;  // equal times run in posting order
  void (*run)(void*);
  void* data;
  // Used with std::greater, this puts the earliest task on top of the queue. Tasks posted with due
  // times 5, 3, 3 run as second, third, first.
  bool operator>(const Task& other) const {
    return due != other.due ? due > other.due : sequence > other.sequence;
  }
};

int64_t engineClock() {
  LARGE_INTEGER counter;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&counter);
  QueryPerformanceFrequency(&frequency);
  return runner_core::nanosFromCounter(counter.QuadPart, frequency.QuadPart);
}

// Relative project paths belong to the program's own folder, never to the
// working folder: a start from elsewhere must not load that folder's files.
std::wstring resolvedPath(const wchar_t* path) {
  // No path stays empty rather than becoming the program's folder, which isFolder would accept.
  if (path == nullptr || *path == L'\0') return {};
  const std::wstring given(path);
  // A drive letter or a leading double backslash marks a path that is taken as it stands.
  if (given.size() > 1 && (given[1] == L':' || (given[0] == L'\\' && given[1] == L'\\'))) return given;
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) return {};
    // A truncated name returns the full buffer size, so only a smaller length proves that it
    // fitted. Otherwise the buffer doubles: 260, 520, 1040 characters.
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(program.size() * 2);
  }
  // The separator is kept: with the program C:\x\run.exe, data\app.so becomes C:\x\data\app.so.
  return program.substr(0, program.find_last_of(L"\\/") + 1) + given;
}

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // The value for a missing path has all bits set, the directory bit included, so without the
  // first test a missing folder would count as present.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The first call measures, the second converts. The explicit length means no terminator is
// counted, and empty text returns early because the call rejects a length of 0.
std::wstring wideFromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(size, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

void reportFailure(const char* what, const std::wstring& path) {
  std::fprintf(stderr, "zorbel engine: %s: %ls\n", what, path.c_str());
}

}  // namespace

// Owns the loaded library and the pending tasks. `view` is borrowed from the controller and stays
// null until one takes the engine over. The application receives the address of `host`, which is
// valid as long as the engine is.
struct ZorbelEngineState {
  HMODULE library = nullptr;
  ZorbelEntryPoint entry = nullptr;
  std::vector<std::string> arguments;
  std::priority_queue<Task, std::vector<Task>, std::greater<>> tasks;
  uint64_t nextSequence = 0;
  uint64_t runDueCount = 0;
  uint64_t fontReloads = 0;
  std::map<std::string, ZorbelRegistrarState> registrars;
  ZorbelViewState* view = nullptr;
  ZorbelHost host{};
};

struct ZorbelViewControllerState {
  ZorbelEngineState* engine = nullptr;
  ZorbelViewState view;
};

namespace {

constexpr wchar_t kViewClass[] = L"ZORBEL_ENGINE_VIEW";

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* view = reinterpret_cast<ZorbelViewState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
      // Stores the view state passed to CreateWindowExW. Messages that come before this find null,
      // hence the check in WM_PAINT.
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      break;
    }
    case WM_SIZE:
      // The text is laid out from the client area, so a new size repaints the whole view.
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT area;
      GetClientRect(window, &area);
      FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      if (view != nullptr) {
        RECT text = area;
        InflateRect(&text, -16, -16);
        SetBkMode(dc, TRANSPARENT);
        // The explicit length matches the stored text, and DT_NOPREFIX shows "&" as a character
        // instead of underlining the next one.
        DrawTextW(dc, view->text.c_str(), static_cast<int>(view->text.size()), &text, DT_LEFT | DT_TOP | DT_NOPREFIX);
      }
      EndPaint(window, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool registerViewClass() {
  // Runs once per process, as registering the same class again would fail. The first result is
  // kept, a failure too.
  static const bool registered = [] {
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = viewProc;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewClass.lpszClassName = kViewClass;
    return RegisterClassW(&viewClass) != 0;
  }();
  return registered;
}

ZorbelEngineState* engineOf(void* context) { return static_cast<ZorbelEngineState*>(context); }

void hostPostTask(void* context, uint32_t delayMs, void (*task)(void*), void* data) {
  ZorbelEngineState* engine = engineOf(context);
  // Widening before the multiplication matters: 5000 ms is 5,000,000,000 ns, too large for 32
  // bits.
  engine->tasks.push({engineClock() + int64_t{delayMs} * 1'000'000, engine->nextSequence++, task, data});
}

bool hostCallPlugin(void* context, const char* pluginName, const char* method) {
  ZorbelEngineState* engine = engineOf(context);
  // Looking up with find keeps an unknown name from creating an empty registrar.
  const auto found = engine->registrars.find(pluginName);
  if (found == engine->registrars.end() || found->second.handler == nullptr) return false;
  return found->second.handler(found->second.userData, method);
}

HWND hostViewWindow(void* context) {
  ZorbelEngineState* engine = engineOf(context);
  return engine->view != nullptr ? engine->view->window : nullptr;
}

void hostRequestClose(void* context) {
  // Posted rather than sent, so the calling task returns before the window handles the close.
  // Without a view nothing happens.
  if (HWND view = hostViewWindow(context)) PostMessageW(GetAncestor(view, GA_ROOT), WM_CLOSE, 0, 0);
}

int64_t hostNow(void*) { return engineClock(); }

uint64_t hostRunDueCount(void* context) { return engineOf(context)->runDueCount; }

void hostSetViewText(void* context, const char* text) {
  ZorbelEngineState* engine = engineOf(context);
  if (engine->view == nullptr) return;
  std::wstring wide = wideFromUtf8(text != nullptr ? text : "");
  std::wstring lines;
  for (wchar_t c : wide) {
    // Each "\n" gains a "\r" before it, so "a\nb" is stored as "a\r\nb".
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  engine->view->text = lines;
  InvalidateRect(engine->view->window, nullptr, TRUE);
}

// A test switch: the engine claims the top-level window's destruction as
// handled, as an engine might; the runner must still end.
bool claimsDestroy() {
  const char* value = std::getenv("ZORBEL_ENGINE_CLAIM_DESTROY");
  return value != nullptr && value[0] == '1';
}

}  // namespace

extern "C" {

// The data files are checked before the library is loaded, since loading already runs its start-up
// code. Each failure is reported on stderr, except null properties, and leaves no library loaded.
ZorbelEngineRef ZorbelEngineCreate(const ZorbelEngineProperties* properties) {
  if (properties == nullptr) return nullptr;
  const std::wstring icu = resolvedPath(properties->icu_data_path);
  const std::wstring assets = resolvedPath(properties->assets_path);
  const std::wstring library = resolvedPath(properties->app_library_path);
  if (!isFile(icu)) {
    reportFailure("ICU data missing", icu);
    return nullptr;
  }
  if (!isFolder(assets)) {
    reportFailure("assets folder missing", assets);
    return nullptr;
  }
  HMODULE module = LoadLibraryExW(library.c_str(), nullptr, 0);
  if (module == nullptr) {
    reportFailure("application library not loaded", library);
    return nullptr;
  }
  const char* entryName = properties->entry_point != nullptr && *properties->entry_point != '\0'
                              ? properties->entry_point
                              : ZORBEL_DEFAULT_ENTRY;
  auto entry = reinterpret_cast<ZorbelEntryPoint>(reinterpret_cast<void*>(GetProcAddress(module, entryName)));
  if (entry == nullptr) {
    reportFailure("application entry missing", library);
    FreeLibrary(module);
    return nullptr;
  }
  auto* engine = new ZorbelEngineState;
  engine->library = module;
  engine->entry = entry;
  // The arguments are copied, so the caller's array need not outlive this call.
  for (int i = 0; i < properties->entry_argument_count && properties->entry_arguments != nullptr; ++i) {
    engine->arguments.emplace_back(properties->entry_arguments[i]);
  }
  // The order must match the fields of ZorbelHost. The first value is the context that the host
  // functions turn back into the engine.
  engine->host = {engine,       hostPostTask,        hostCallPlugin, hostRequestClose,
                  hostNow,      hostRunDueCount,     hostViewWindow, hostSetViewText};
  return engine;
}

void ZorbelEngineDestroy(ZorbelEngineRef engine) {
  if (engine == nullptr) return;
  // Queued tasks may point into the library, but deleting the engine afterwards does not call
  // them.
  if (engine->library != nullptr) FreeLibrary(engine->library);
  delete engine;
}

// Owns the engine from the call on, even on failure: a caller that gets null must not destroy it
// again.
ZorbelViewControllerRef ZorbelViewControllerCreate(int width, int height, ZorbelEngineRef engine) {
  if (engine == nullptr) return nullptr;
  if (!registerViewClass()) {
    ZorbelEngineDestroy(engine);
    return nullptr;
  }
  auto* controller = new ZorbelViewControllerState;
  controller->engine = engine;
  // The last argument reaches viewProc in WM_NCCREATE. The parent is the message-only window, so
  // the view is not on the screen until it is given another parent.
  controller->view.window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                            HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), &controller->view);
  if (controller->view.window == nullptr) {
    ZorbelEngineDestroy(engine);
    delete controller;
    return nullptr;
  }
  // Must come before the entry runs, because the application may set the view's text or ask for
  // its window from there.
  engine->view = &controller->view;
  std::vector<const char*> argv;
  // The texts stay valid with the engine, but the pointer array ends with this function, so the
  // entry must not keep argv itself.
  for (const std::string& argument : engine->arguments) argv.push_back(argument.c_str());
  engine->entry(static_cast<int>(argv.size()), argv.empty() ? nullptr : argv.data(), &engine->host);
  return controller;
}

void ZorbelViewControllerDestroy(ZorbelViewControllerRef controller) {
  if (controller == nullptr) return;
  // The window goes first, while the view state its procedure reads still exists. The engine
  // follows, and the controller's memory is freed last.
  if (controller->view.window != nullptr) DestroyWindow(controller->view.window);
  ZorbelEngineDestroy(controller->engine);
  delete controller;
}

ZorbelEngineRef ZorbelViewControllerGetEngine(ZorbelViewControllerRef controller) {
  return controller != nullptr ? controller->engine : nullptr;
}

ZorbelViewRef ZorbelViewControllerGetView(ZorbelViewControllerRef controller) {
  return controller != nullptr ? &controller->view : nullptr;
}

HWND ZorbelViewGetWindow(ZorbelViewRef view) { return view != nullptr ? view->window : nullptr; }

bool ZorbelViewControllerHandleTopLevelMessage(ZorbelViewControllerRef, HWND, UINT message, WPARAM, LPARAM,
                                               LRESULT* result) {
  if (message == WM_DESTROY && claimsDestroy()) {
    if (result != nullptr) *result = 0;
    return true;
  }
  return false;
}

int64_t ZorbelEngineRunDueTasks(ZorbelEngineRef engine) {
  if (engine == nullptr) return ZORBEL_NO_TIME;
  ++engine->runDueCount;
  const int64_t now = engineClock();
  // Only what is due now and was posted before this call: a task that posts
  // itself again waits for the next call.
  const uint64_t postedBefore = engine->nextSequence;
  // A task posted during this loop is due no earlier than `now` and has a higher sequence, so
  // stopping at it cannot hold back an older due task.
  while (!engine->tasks.empty() && engine->tasks.top().due <= now && engine->tasks.top().sequence < postedBefore) {
    // Copied and removed before it runs, because the task may post others and so rearrange the
    // queue.
    const Task task = engine->tasks.top();
    engine->tasks.pop();
    task.run(task.data);
  }
  if (engine->tasks.empty()) return ZORBEL_NO_TIME;
  // The clock is read again because the tasks took time: one due 5 ms after `now` is 3 ms away if
  // they ran for 2 ms. An overdue task gives 0.
  const int64_t delay = engine->tasks.top().due - engineClock();
  return delay > 0 ? delay : 0;
}

void ZorbelEngineReloadSystemFonts(ZorbelEngineRef engine) {
  if (engine != nullptr) ++engine->fontReloads;
}

// Creates the registrar on first use. The same name later gives the same one, with its handler
// kept.
ZorbelPluginRegistrarRef ZorbelEngineGetPluginRegistrar(ZorbelEngineRef engine, const char* pluginName) {
  if (engine == nullptr || pluginName == nullptr) return nullptr;
  ZorbelRegistrarState& registrar = engine->registrars[pluginName];
  registrar.engine = engine;
  return &registrar;
}

void ZorbelRegistrarSetMethodHandler(ZorbelPluginRegistrarRef registrar, ZorbelMethodHandler handler,
                                     void* userData) {
  if (registrar == nullptr) return;
  // Replaces any earlier handler; null makes calls to the plugin answer false again. `userData` is
  // passed back as is and not owned.
  registrar->handler = handler;
  registrar->userData = userData;
}

HWND ZorbelRegistrarGetViewWindow(ZorbelPluginRegistrarRef registrar) {
  return registrar != nullptr && registrar->engine->view != nullptr ? registrar->engine->view->window : nullptr;
}

UINT ZorbelGetDpiForMonitor(HMONITOR monitor) {
  UINT dpiX = 96;
  UINT dpiY = 96;
  // Without a monitor or a readable DPI the scale falls back to 100 %.
  if (monitor == nullptr || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) return 96;
  return dpiX;
}

void ZorbelResyncOutputStreams(void) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::ios::sync_with_stdio(true);
  // A stream that failed while it had no usable output stays failed and drops later text until its
  // error state is cleared.
  std::cout.clear();
  std::cerr.clear();
}

}  // extern "C"
