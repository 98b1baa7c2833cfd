/*
 * Keeps the single pointer through which the runner reaches the engine, set to the real library
 * from the start.
 */
#include "runner/engine_api.h"

namespace {

// Entries match EngineApi's fields by position, so both lists must keep the same order.
const EngineApi libraryApi{
    ZorbelEngineCreate,         ZorbelEngineDestroy,           ZorbelViewControllerCreate,
    ZorbelViewControllerDestroy, ZorbelViewControllerGetEngine, ZorbelViewControllerGetView,
    ZorbelViewGetWindow,        ZorbelViewControllerHandleTopLevelMessage, ZorbelEngineRunDueTasks,
    ZorbelEngineReloadSystemFonts, ZorbelEngineGetPluginRegistrar, ZorbelGetDpiForMonitor,
    ZorbelResyncOutputStreams,
};
const EngineApi* currentApi = &libraryApi;

}  // namespace

const EngineApi& engineApi() { return *currentApi; }

void setEngineApiForTesting(const EngineApi* api) { currentApi = api != nullptr ? api : &libraryApi; }
