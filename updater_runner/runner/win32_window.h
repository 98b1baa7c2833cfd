#pragma once

// A DPI-aware top-level window with one child content window.

#include <windows.h>

#include <string>

class Win32Window {
 public:
  struct Point {
    int x;
    int y;
  };
  struct Size {
    int width;
    int height;
  };

  static constexpr wchar_t kClassName[] = L"ZORBEL_RUNNER_WIN32_WINDOW";
  static constexpr int kIconResource = 101;

  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Origin and size in logical pixels of 96 DPI. A window this object had
  // before is closed first. True when the window exists and is usable.
  bool createTopWindow(const std::wstring& title, Point origin, Size size);
  void setQuitWhenClosed(bool quitWhenClosed) { quitWhenClosed_ = quitWhenClosed; }
  void attachContent(HWND content);
  void closeWindow();

  HWND handle() const { return window_; }
  HWND content() const { return content_; }

  static int liveWindowCount() { return liveWindowCount_; }
  static bool windowClassRegistered() { return windowClassRegistered_; }

 protected:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool onWindowCreated() { return true; }
  virtual void onWindowDestroyed() {}

 private:
  static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void destroyAndUnregister();

  bool quitWhenClosed_ = false;
  HWND window_ = nullptr;
  HWND content_ = nullptr;

  static int liveWindowCount_;
  static bool windowClassRegistered_;
};
