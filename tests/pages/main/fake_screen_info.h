#pragma once

#include "pages/main/screen_info.h"

#include <QStringList>

// Installed while it lives; answers `screen` (nothing: the query fails) and
// counts the queries.
class FakeScreenInfo final : public IScreenInfo {
 public:
  FakeScreenInfo() : previous_(Seams::setScreenInfo(this)) {}
  ~FakeScreenInfo() override { Seams::setScreenInfo(previous_); }
  FakeScreenInfo(const FakeScreenInfo&) = delete;
  FakeScreenInfo& operator=(const FakeScreenInfo&) = delete;

  std::optional<ScreenMetrics> primaryScreen() override {
    ++queries;
    return screen;
  }

  std::optional<ScreenMetrics> screen = ScreenMetrics{QSizeF(1920, 1080), 1.0};
  int queries = 0;

 private:
  IScreenInfo* previous_;
};
