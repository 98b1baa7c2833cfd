#pragma once

// The toolkit's client layer over the engine's C interface: the project an
// engine starts from and the view controller that owns the engine.

#include "engine/zorbel_engine.h"

#include <memory>
#include <string>
#include <vector>

struct EngineProject {
  std::wstring assetsPath;
  std::wstring icuDataPath;
  std::wstring appLibraryPath;
  std::string entryPoint;              // "" for the default entry
  std::vector<std::string> arguments;  // UTF-8

  // The project in the "data" folder beside the program.
  static EngineProject inDataFolder(std::vector<std::string> arguments);
};

class ViewController {
 public:
  // An engine for the project in a view of the given physical size; none
  // (with "Failed to create view controller." on standard error) when the
  // engine or its view cannot be made.
  static std::unique_ptr<ViewController> create(int width, int height, const EngineProject& project);
  ~ViewController();
  ViewController(const ViewController&) = delete;
  ViewController& operator=(const ViewController&) = delete;

  ZorbelEngineRef engine() const;
  HWND viewWindow() const;
  // True when the engine handled the top-level window's message.
  bool offerTopLevelMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam, LRESULT* result);

 private:
  explicit ViewController(ZorbelViewControllerRef controller) : controller_(controller) {}
  ZorbelViewControllerRef controller_;
};
