/*
 * Catches the creation of the runner's top-level window through a thread hook and lets the
 * application show or close it by method name. The hook records the first window of the class and,
 * with kHiddenAtStart, puts its own window procedure in front to suppress showing until "show"
 * arrives. The state is shared by the whole process and has no lock, so one window is handled at a
 * time. configure must run before the window is created, on the same thread.
 */
#include "kit/window_frame_kit.h"

#include <cstring>
#include <cwchar>

namespace window_frame_kit {
namespace {

unsigned flags = 0;
HHOOK creationHook = nullptr;
HWND attached = nullptr;
WNDPROC attachedProc = nullptr;
bool shown = false;

// Keeps the window hidden until "show": the creation's own show request is
// dropped here (clearing WS_VISIBLE at creation is not honoured everywhere).
LRESULT CALLBACK attachedWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Copied first, because WM_NCDESTROY clears the shared pointer and the message must still be
  // passed on.
  const WNDPROC original = attachedProc;
  if (message == WM_WINDOWPOSCHANGING && (flags & kHiddenAtStart) && !shown) {
    reinterpret_cast<WINDOWPOS*>(lparam)->flags &= ~SWP_SHOWWINDOW;
  }
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    attachedProc = nullptr;
  }
  return CallWindowProcW(original, window, message, wparam, lparam);
}

bool hasAttachedClass(HWND window) {
  wchar_t name[64] = {};
  return GetClassNameW(window, name, 64) > 0 && std::wcscmp(name, kAttachedClass) == 0;
}

LRESULT CALLBACK creationHookProc(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_CREATEWND) {
    HWND window = reinterpret_cast<HWND>(wparam);
    if (hasAttachedClass(window) && attached == nullptr) {
      attached = window;
      shown = false;
      if (flags & kHiddenAtStart) {
        reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs->style &= ~WS_VISIBLE;
        attachedProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(attachedWindowProc)));
      }
    }
  } else if (code == HCBT_DESTROYWND && reinterpret_cast<HWND>(wparam) == attached) {
    // The replaced procedure stays in place until WM_NCDESTROY, but methods answer false from here
    // on.
    attached = nullptr;  // a later top-level window of the class is attached afresh
  }
  return CallNextHookEx(creationHook, code, wparam, lparam);
}

bool handleMethod(void*, const char* method) {
  if (attached == nullptr) return false;
  if (std::strcmp(method, "show") == 0) {
    // Set before ShowWindow, whose position change would otherwise lose its show flag in
    // attachedWindowProc.
    shown = true;
    ShowWindow(attached, SW_SHOW);
    return true;
  }
  if (std::strcmp(method, "close") == 0) {
    PostMessageW(attached, WM_CLOSE, 0, 0);
    return true;
  }
  return false;
}

}  // namespace

void configure(unsigned newFlags) {
  flags = newFlags;
  // A repeated call changes the flags and keeps the hook; after a failed installation it tries
  // again.
  if (creationHook == nullptr) creationHook = SetWindowsHookExW(WH_CBT, creationHookProc, nullptr, GetCurrentThreadId());
}

unsigned configuredFlags() { return flags; }

void registerWithRegistrar(ZorbelPluginRegistrarRef registrar) {
  // The frame itself is the application's drawing: the system frame stays.
  if (registrar != nullptr) ZorbelRegistrarSetMethodHandler(registrar, handleMethod, nullptr);
}

HWND attachedWindow() { return attached; }

}  // namespace window_frame_kit
