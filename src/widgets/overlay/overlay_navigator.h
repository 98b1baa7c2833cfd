#pragma once

#include "utils/seams/navigator.h"

#include <functional>

// The navigator seam over the dialog layer: dialogs are the overlay routes;
// replacing the page is handed to the router's function. What is shown over
// the page belongs to it: replacing the page first closes the file dialogs
// (through their seam), the pop-up layer and every open dialog (top first),
// so that a sign-out, however deep the customer was, leaves nothing of the
// session on screen. This is the one place that closes them at a session's
// end.
class OverlayNavigator final : public INavigator {
 public:
  explicit OverlayNavigator(std::function<void(const QString&)> replaceRoute = {});

  int popOverlayRoutes(int max) override;
  void replaceWith(const QString& route) override;

 private:
  static void closeOverlays();

  std::function<void(const QString&)> replaceRoute_;
};
