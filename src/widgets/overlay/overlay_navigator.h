#pragma once

#include "utils/seams/navigator.h"

#include <functional>

// The navigator seam over the dialog layer: dialogs are the overlay routes;
// replacing the page is handed to the router's function.
class OverlayNavigator final : public INavigator {
 public:
  explicit OverlayNavigator(std::function<void(const QString&)> replaceRoute = {});

  int popOverlayRoutes(int max) override;
  void replaceWith(const QString& route) override;

 private:
  std::function<void(const QString&)> replaceRoute_;
};
