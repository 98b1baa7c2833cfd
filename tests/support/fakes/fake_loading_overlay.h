#pragma once

#include "utils/seams/loading_overlay.h"

#include <QStringList>

// Installed while it lives; records "show" and "dismiss" in order and keeps
// whether the indicator would be showing.
class FakeLoadingOverlay final : public ILoadingOverlay {
 public:
  FakeLoadingOverlay() : previous_(Seams::setLoadingOverlay(this)) {}
  ~FakeLoadingOverlay() override { Seams::setLoadingOverlay(previous_); }
  FakeLoadingOverlay(const FakeLoadingOverlay&) = delete;
  FakeLoadingOverlay& operator=(const FakeLoadingOverlay&) = delete;

  void show() override;
  void dismiss() override;

  QStringList calls;
  bool showing = false;

 private:
  ILoadingOverlay* previous_;
};
