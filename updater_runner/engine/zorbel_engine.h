#ifndef ZORBEL_ENGINE_H_
#define ZORBEL_ENGINE_H_

/* The C interface of the toolkit engine's Windows library as the runner
 * uses it. Pure C: the runner and the library each carry their own C++
 * runtime, so no C++ type or exception crosses this boundary. */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <windows.h>

#ifdef ZORBEL_ENGINE_BUILDING
#define ZORBEL_EXPORT __declspec(dllexport)
#else
#define ZORBEL_EXPORT __declspec(dllimport)
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ZorbelEngineState* ZorbelEngineRef;
typedef struct ZorbelViewControllerState* ZorbelViewControllerRef;
typedef struct ZorbelViewState* ZorbelViewRef;
typedef struct ZorbelRegistrarState* ZorbelPluginRegistrarRef;

/* "No time" of ZorbelEngineRunDueTasks: no task is pending. */
#define ZORBEL_NO_TIME INT64_MAX

/* The engine's assets folder under the project's "data" folder. */
#define ZORBEL_ASSETS_FOLDER L"zorbel_assets"

typedef struct {
  /* Paths relative to the folder of the running program, or absolute. */
  const wchar_t* assets_path;
  const wchar_t* icu_data_path;
  const wchar_t* app_library_path;
  /* The application library's entry; null or "" for the default one. */
  const char* entry_point;
  int entry_argument_count;
  /* NUL-terminated UTF-8 texts; null when there are none. */
  const char** entry_arguments;
} ZorbelEngineProperties;

/* An engine for the project, or null when its files are missing or the
 * application library cannot be loaded. */
ZORBEL_EXPORT ZorbelEngineRef ZorbelEngineCreate(const ZorbelEngineProperties* properties);
/* Frees an engine that no view controller took over. */
ZORBEL_EXPORT void ZorbelEngineDestroy(ZorbelEngineRef engine);

/* Takes the engine over and starts it (runs the application's entry) in a
 * view of width x height physical pixels; null on failure, in which case the
 * engine is freed too. */
ZORBEL_EXPORT ZorbelViewControllerRef ZorbelViewControllerCreate(int width, int height, ZorbelEngineRef engine);
/* The view and the engine that the controller took over are gone after it. */
ZORBEL_EXPORT void ZorbelViewControllerDestroy(ZorbelViewControllerRef controller);
ZORBEL_EXPORT ZorbelEngineRef ZorbelViewControllerGetEngine(ZorbelViewControllerRef controller);
ZORBEL_EXPORT ZorbelViewRef ZorbelViewControllerGetView(ZorbelViewControllerRef controller);
ZORBEL_EXPORT HWND ZorbelViewGetWindow(ZorbelViewRef view);

/* Offers a message of the top-level window; true when the engine handled it,
 * with its result in *result. */
ZORBEL_EXPORT bool ZorbelViewControllerHandleTopLevelMessage(ZorbelViewControllerRef controller, HWND window,
                                                             UINT message, WPARAM wparam, LPARAM lparam,
                                                             LRESULT* result);

/* Runs the tasks that are due; nanoseconds until the next one, or
 * ZORBEL_NO_TIME when none is pending. */
ZORBEL_EXPORT int64_t ZorbelEngineRunDueTasks(ZorbelEngineRef engine);
ZORBEL_EXPORT void ZorbelEngineReloadSystemFonts(ZorbelEngineRef engine);
ZORBEL_EXPORT ZorbelPluginRegistrarRef ZorbelEngineGetPluginRegistrar(ZorbelEngineRef engine, const char* plugin_name);

/* The DPI of a monitor (96 is 100 %). */
ZORBEL_EXPORT UINT ZorbelGetDpiForMonitor(HMONITOR monitor);
/* Makes the library's output streams follow redirected standard output and
 * error again. */
ZORBEL_EXPORT void ZorbelResyncOutputStreams(void);

/* For plugins: the methods that the application code calls on the plugin's
 * channel reach `handler`, which answers whether it knew the method. */
typedef bool (*ZorbelMethodHandler)(void* user_data, const char* method);
ZORBEL_EXPORT void ZorbelRegistrarSetMethodHandler(ZorbelPluginRegistrarRef registrar, ZorbelMethodHandler handler,
                                                   void* user_data);
ZORBEL_EXPORT HWND ZorbelRegistrarGetViewWindow(ZorbelPluginRegistrarRef registrar);

/* What the engine hands to the application library's entry. */
typedef struct {
  void* context;
  /* Runs task(data) on the engine's thread `delay_ms` from now. */
  void (*post_task)(void* context, uint32_t delay_ms, void (*task)(void* data), void* data);
  /* Calls a method of a registered plugin; false when none answers. */
  bool (*call_plugin)(void* context, const char* plugin_name, const char* method);
  /* Asks the top-level window to close. */
  void (*request_close)(void* context);
  /* The engine's clock in nanoseconds. */
  int64_t (*now)(void* context);
  /* How often the engine's due tasks were run so far. */
  uint64_t (*run_due_count)(void* context);
  HWND (*view_window)(void* context);
  /* The text the view shows (UTF-8, lines separated by "\n"). */
  void (*set_view_text)(void* context, const char* text);
} ZorbelHost;

/* The application library's default entry point. */
#define ZORBEL_DEFAULT_ENTRY "zorbel_main"
typedef void (*ZorbelEntryPoint)(int argc, const char** argv, const ZorbelHost* host);

#ifdef __cplusplus
}
#endif

#endif
