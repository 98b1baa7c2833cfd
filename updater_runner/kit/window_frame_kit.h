#pragma once

// The window-frame kit's native part: it attaches itself to the runner's
// top-level window by class name and gives the application code the methods
// "show" and "close" through the engine.

#include "engine/zorbel_engine.h"

namespace window_frame_kit {

// Bit 0: the application draws its own frame; bit 1: the window stays
// hidden until the application shows it.
inline constexpr unsigned kCustomFrame = 1;
inline constexpr unsigned kHiddenAtStart = 2;
inline constexpr char kPluginName[] = "window_frame";
inline constexpr wchar_t kAttachedClass[] = L"ZORBEL_RUNNER_WIN32_WINDOW";

// Records the flags and starts watching window creation on this thread.
void configure(unsigned flags);
unsigned configuredFlags();
// Connects the kit's methods to the engine that the registrar belongs to.
void registerWithRegistrar(ZorbelPluginRegistrarRef registrar);
// The top-level window the kit attached itself to (none yet, or gone).
HWND attachedWindow();

}  // namespace window_frame_kit
