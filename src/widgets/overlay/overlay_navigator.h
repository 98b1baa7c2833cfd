#pragma once

#include "utils/seams/navigator.h"

#include <functional>

// The navigator seam over the dialog layer: dialogs are the overlay routes;
// replacing the page is handed to the router's function. What is shown over
// the page belongs to it: replacing the page first closes every open dialog
// (top first) and the pop-up layer, so that a sign-out, however deep the
// customer was, leaves nothing of the session on screen.
class OverlayNavigator final : public INavigator {
 public:
  explicit OverlayNavigator(std::function<void(const QString&)> replaceRoute = {});

  int popOverlayRoutes(int max) override;
  void closeOverlays() override;
  void replaceWith(const QString& route) override;

 private:
  std::function<void(const QString&)> replaceRoute_;
};
