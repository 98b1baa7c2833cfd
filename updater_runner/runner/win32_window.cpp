/*
 * Creates, sizes and destroys one top-level window per object, while all objects share one window
 * class through two static members. Messages find their object through the pointer that windowProc
 * stores at WM_NCCREATE, then go to the virtual handleMessage. Closing can start in closeWindow or
 * with WM_DESTROY; both paths meet in destroyAndUnregister, where the cleared handle keeps the
 * window from being destroyed twice.
 */
#include "runner/win32_window.h"

#include "core/dpi_geometry.h"
#include "runner/engine_api.h"

int Win32Window::liveWindowCount_ = 0;
bool Win32Window::windowClassRegistered_ = false;

namespace {

// Frame and caption follow the DPI where the system offers it.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = GetModuleHandleW(L"User32.dll");
  if (user32 == nullptr) return;
  using EnableFn = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableFn>(reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable != nullptr) enable(window);
}

}  // namespace

Win32Window::Win32Window() { ++liveWindowCount_; }

Win32Window::~Win32Window() {
  // Lowered before the cleanup, so that the last object finds zero there and drops the window
  // class.
  --liveWindowCount_;
  // Derived parts are gone by now: only the base's own steps remain.
  destroyAndUnregister();
}

bool Win32Window::createTopWindow(const std::wstring& title, Point origin, Size size) {
  closeWindow();
  HINSTANCE module = GetModuleHandleW(nullptr);
  if (!windowClassRegistered_) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = module;
    windowClass.hIcon = LoadIconW(module, MAKEINTRESOURCEW(kIconResource));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    windowClassRegistered_ = true;
  }
  // Chosen by the unscaled origin; a point off every screen still yields the nearest monitor, so
  // there is a DPI to ask for.
  HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  const runner_core::WindowGeometry placed =
      runner_core::scaleForDpi({origin.x, origin.y, size.width, size.height}, engineApi().dpiForMonitor(monitor));
  // Passing this lets windowProc find the object. Messages arrive before the call returns, so
  // window_ is already set by then, while content_ is still null.
  HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, placed.x, placed.y,
                                placed.width, placed.height, nullptr, nullptr, module, this);
  if (window == nullptr) return false;
  return onWindowCreated();
}

void Win32Window::attachContent(HWND content) {
  content_ = content;
  // Comes before the move, because a child's position counts from its parent's client area.
  SetParent(content, window_);
  RECT area;
  GetClientRect(window_, &area);
  MoveWindow(content, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
  SetFocus(content);
}

void Win32Window::closeWindow() {
  onWindowDestroyed();
  destroyAndUnregister();
}

void Win32Window::destroyAndUnregister() {
  content_ = nullptr;
  if (window_ != nullptr) {
    HWND window = window_;
    window_ = nullptr;
    // Sends WM_DESTROY before it returns, which leads back into this method through closeWindow;
    // window_ is already null, so the inner call skips this block.
    DestroyWindow(window);
  }
  if (liveWindowCount_ == 0) {
    // Follows DestroyWindow because a class cannot be unregistered while one of its windows
    // exists.
    UnregisterClassW(kClassName, nullptr);
    windowClassRegistered_ = false;
  }
}

LRESULT CALLBACK Win32Window::windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    self->window_ = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  // Still null for messages that precede WM_NCCREATE, such as WM_GETMINMAXINFO; those get the
  // default handling.
  if (auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
    return self->handleMessage(window, message, wparam, lparam);
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // The system is already destroying the window, so closeWindow must not find a handle to
      // destroy again.
      window_ = nullptr;
      closeWindow();
      if (quitWhenClosed_) PostQuitMessage(0);
      return 0;
    case WM_DPICHANGED: {
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      // The rectangle is already in physical pixels and is used unscaled; the WM_SIZE that follows
      // a changed size refits the content.
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_SIZE:
      if (content_ != nullptr) {
        RECT area;
        GetClientRect(window, &area);
        MoveWindow(content_, area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE);
      }
      return 0;
    case WM_ACTIVATE:
      if (content_ != nullptr) SetFocus(content_);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}
