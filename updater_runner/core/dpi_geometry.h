#pragma once

// The top-level window's placement in physical pixels from logical pixels of
// 96 DPI and the monitor's DPI.

namespace runner_core {

struct WindowGeometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowGeometry&) const = default;
};

// Each number times DPI / 96, truncated toward zero.
inline WindowGeometry scaleForDpi(const WindowGeometry& logical, unsigned dpi) {
  const double scale = dpi / 96.0;
  return {static_cast<int>(logical.x * scale), static_cast<int>(logical.y * scale),
          static_cast<int>(logical.width * scale), static_cast<int>(logical.height * scale)};
}

}  // namespace runner_core
