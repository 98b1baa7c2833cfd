#pragma once

#include "support/fakes/installed_fake.h"
#include "utils/seams/navigator.h"

#include <QStringList>

// Installed while it lives. Records "pop:<max>" and "replace:<route>" in
// order; `openOverlays` is how many overlay routes are open (set it to test
// closing; a replacement closes them all, as the real one does),
// `currentRoute` follows `replaceWith`.
class FakeNavigator final : public InstalledFake<INavigator, &Seams::setNavigator> {
 public:
  int popOverlayRoutes(int max) override;
  void replaceWith(const QString& route) override;

  QStringList calls;
  int openOverlays = 0;
  QString currentRoute;
};
