/*
 * Wraps the engine's C calls, fetched through engineApi(), in one owning object.
 * ViewController::create turns an EngineProject into the C property block, starts the engine and
 * then its controller; from there on the controller handle alone leads to the engine, the view and
 * the view's window.
 */
#include "runner/engine_client.h"

#include "runner/engine_api.h"

#include <cstdio>

EngineProject EngineProject::inDataFolder(std::vector<std::string> arguments) {
  return {std::wstring(L"data\\") + ZORBEL_ASSETS_FOLDER, L"data\\icudtl.dat", L"data\\app.so", "",
          std::move(arguments)};
}

std::unique_ptr<ViewController> ViewController::create(int width, int height, const EngineProject& project) {
  // These pointers borrow from project.arguments, so the project must stay unchanged until
  // createEngine returns.
  std::vector<const char*> argv;
  for (const std::string& argument : project.arguments) argv.push_back(argument.c_str());
  const ZorbelEngineProperties properties{
      project.assetsPath.c_str(),
      project.icuDataPath.c_str(),
      project.appLibraryPath.c_str(),
      project.entryPoint.c_str(),
      static_cast<int>(argv.size()),
      argv.empty() ? nullptr : argv.data(),  // no list at all without arguments
  };
  const EngineApi& api = engineApi();
  ZorbelEngineRef engine = api.createEngine(&properties);
  ZorbelViewControllerRef controller = engine != nullptr ? api.createViewController(width, height, engine) : nullptr;
  if (controller == nullptr) {
    std::fputs("Failed to create view controller.\n", stderr);
    std::fflush(stderr);
    return nullptr;
  }
  // The constructor is private, which std::make_unique cannot reach.
  return std::unique_ptr<ViewController>(new ViewController(controller));
}

// Callers that still need engine() must read it first, as ZorbelWindow does to take the engine out
// of the loop.
ViewController::~ViewController() { engineApi().destroyViewController(controller_); }

ZorbelEngineRef ViewController::engine() const { return engineApi().controllerEngine(controller_); }

HWND ViewController::viewWindow() const {
  const EngineApi& api = engineApi();
  return api.viewWindow(api.controllerView(controller_));
}

bool ViewController::offerTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result) {
  return engineApi().offerTopLevelMessage(controller_, window, message, wparam, lparam, result);
}
