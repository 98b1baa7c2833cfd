#include "widgets/overlay/overlay_navigator.h"

#include "widgets/dialog/dialog.h"
#include "widgets/overlay/safe_call.h"

OverlayNavigator::OverlayNavigator(std::function<void(const QString&)> replaceRoute)
    : replaceRoute_(std::move(replaceRoute)) {}

int OverlayNavigator::popOverlayRoutes(int max) {
  int closed = 0;
  while (closed < max) {
    const QList<Dialog*> shown = Dialog::openDialogs();
    if (shown.isEmpty()) break;
    shown.last()->close();
    ++closed;
  }
  return closed;
}

void OverlayNavigator::replaceWith(const QString& route) { safeCall(replaceRoute_, "navigator replace", route); }
