#pragma once

#include <QSizeF>

#include <optional>

// The primary display as the main window sizes itself to it: its size in
// logical pixels and its scale factor (physical = logical × scale).
struct ScreenMetrics {
  QSizeF size;
  double scale = 0;  // 0 or less: the platform did not tell
};

class IScreenInfo {
 public:
  virtual ~IScreenInfo() = default;
  // Nothing when there is no display or it cannot be asked.
  virtual std::optional<ScreenMetrics> primaryScreen() = 0;
};

namespace Seams {
// Default: QGuiApplication::primaryScreen().
IScreenInfo& screenInfo();
IScreenInfo* setScreenInfo(IScreenInfo* instance);
}  // namespace Seams
