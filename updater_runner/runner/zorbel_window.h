/*
 * Couples a window with an engine: the creation hook makes the view controller and adds its engine
 * to the loop, and the destruction hook undoes both. The loop is held by reference and must
 * outlive the window.
 */
#pragma once

// The top-level window that hosts the engine's view.

#include "runner/engine_client.h"
#include "runner/engine_loop.h"
#include "runner/win32_window.h"

#include <memory>

class ZorbelWindow : public Win32Window {
 public:
  ZorbelWindow(EngineLoop& loop, EngineProject project) : loop_(loop), project_(std::move(project)) {}
  ~ZorbelWindow() override;

  const ViewController* viewController() const { return viewController_.get(); }

 protected:
  LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool onWindowCreated() override;
  void onWindowDestroyed() override;

 private:
  EngineLoop& loop_;
  EngineProject project_;
  std::unique_ptr<ViewController> viewController_;
};
