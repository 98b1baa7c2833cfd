#pragma once

// The engine library's calls as a table, so the Windows tests can put a fake
// engine in its place.

#include "engine/zorbel_engine.h"

struct EngineApi {
  decltype(&ZorbelEngineCreate) createEngine;
  decltype(&ZorbelEngineDestroy) destroyEngine;
  decltype(&ZorbelViewControllerCreate) createViewController;
  decltype(&ZorbelViewControllerDestroy) destroyViewController;
  decltype(&ZorbelViewControllerGetEngine) controllerEngine;
  decltype(&ZorbelViewControllerGetView) controllerView;
  decltype(&ZorbelViewGetWindow) viewWindow;
  decltype(&ZorbelViewControllerHandleTopLevelMessage) offerTopLevelMessage;
  decltype(&ZorbelEngineRunDueTasks) runDueTasks;
  decltype(&ZorbelEngineReloadSystemFonts) reloadSystemFonts;
  decltype(&ZorbelEngineGetPluginRegistrar) pluginRegistrar;
  decltype(&ZorbelGetDpiForMonitor) dpiForMonitor;
  decltype(&ZorbelResyncOutputStreams) resyncOutputStreams;
};

const EngineApi& engineApi();
// Null restores the engine library.
void setEngineApiForTesting(const EngineApi* api);
