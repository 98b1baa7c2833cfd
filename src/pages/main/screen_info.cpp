/*
 * Reads the primary display through an instance that can be replaced, with a Qt-backed one as the
 * fallback.
 */
#include "pages/main/screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

class QtScreenInfo final : public IScreenInfo {
 public:
  std::optional<ScreenMetrics> primaryScreen() override {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return std::nullopt;
    return ScreenMetrics{QSizeF(screen->size()), screen->devicePixelRatio()};
  }
};

IScreenInfo* installed = nullptr;

}  // namespace

namespace Seams {

IScreenInfo& screenInfo() {
  static QtScreenInfo real;
  return installed ? *installed : real;
}

IScreenInfo* setScreenInfo(IScreenInfo* instance) {
  // The instance is not owned and must outlive its use here; null brings the Qt one back.
  IScreenInfo* previous = installed;
  installed = instance;
  return previous;
}

}  // namespace Seams
