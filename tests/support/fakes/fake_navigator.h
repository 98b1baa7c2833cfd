#pragma once

#include "utils/seams/navigator.h"

#include <QStringList>

// Installed while it lives. Records "pop:<max>" and "replace:<route>" in
// order; `openOverlays` is how many overlay routes are open (set it to test
// closing), `currentRoute` follows `replaceWith`.
class FakeNavigator final : public INavigator {
 public:
  FakeNavigator() : previous_(Seams::setNavigator(this)) {}
  ~FakeNavigator() override { Seams::setNavigator(previous_); }
  FakeNavigator(const FakeNavigator&) = delete;
  FakeNavigator& operator=(const FakeNavigator&) = delete;

  int popOverlayRoutes(int max) override;
  void replaceWith(const QString& route) override;

  QStringList calls;
  int openOverlays = 0;
  QString currentRoute;

 private:
  INavigator* previous_;
};
