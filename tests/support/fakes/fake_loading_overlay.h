#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/loading_overlay.h"

#include <QStringList>

// Installed while it lives; records "show" and "dismiss" in order and keeps
// whether the indicator would be showing.
class FakeLoadingOverlay final : public InstalledFake<ILoadingOverlay, &Seams::setLoadingOverlay> {
 public:
  void show() override;
  void dismiss() override;

  QStringList calls;
  bool showing = false;
};
