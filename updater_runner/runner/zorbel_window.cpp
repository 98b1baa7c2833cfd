#include "runner/zorbel_window.h"

#include "runner/engine_api.h"
#include "runner/window_frame_plugin.h"

ZorbelWindow::~ZorbelWindow() { onWindowDestroyed(); }

bool ZorbelWindow::onWindowCreated() {
  if (!Win32Window::onWindowCreated()) return false;
  RECT area;
  GetClientRect(handle(), &area);
  viewController_.reset();
  viewController_ = ViewController::create(area.right - area.left, area.bottom - area.top, project_);
  if (viewController_ == nullptr || viewController_->engine() == nullptr || viewController_->viewWindow() == nullptr) {
    return false;
  }
  registerWindowFramePlugin(viewController_->engine());
  loop_.addEngine(viewController_->engine());
  attachContent(viewController_->viewWindow());
  return true;
}

void ZorbelWindow::onWindowDestroyed() {
  if (viewController_ == nullptr) return;
  loop_.removeEngine(viewController_->engine());
  viewController_.reset();
}

LRESULT ZorbelWindow::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (viewController_ != nullptr) {
    LRESULT result = 0;
    // The window's end is never left to the engine alone: the handle must be
    // forgotten, the engine removed and the quit message posted on every
    // close, or the program would keep running without a window.
    if (viewController_->offerTopLevelMessage(window, message, wparam, lparam, &result) && message != WM_DESTROY) {
      return result;
    }
  }
  if (message == WM_FONTCHANGE && viewController_ != nullptr) engineApi().reloadSystemFonts(viewController_->engine());
  return Win32Window::handleMessage(window, message, wparam, lparam);
}
