#include "widgets/overlay/overlay_navigator.h"

#include "utils/seams/file_dialog.h"
#include "widgets/dialog/dialog.h"
#include "widgets/overlay/pop_toast_manager.h"
#include "widgets/overlay/safe_call.h"

#include <QPointer>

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

void OverlayNavigator::closeOverlays() {
  // A modal file dialog first: a session may end inside its event loop.
  Seams::fileDialog().closeAll();
  PopToastManager::instance().dismiss();
  // A close may close others (a dialog that owns the ones it opened): each is looked at once, still open or not.
  QList<QPointer<Dialog>> open;
  for (Dialog* dialog : Dialog::openDialogs()) open.prepend(dialog);
  for (const QPointer<Dialog>& dialog : open)
    if (dialog) dialog->close();
}

void OverlayNavigator::replaceWith(const QString& route) {
  closeOverlays();
  safeCall(replaceRoute_, "navigator replace", route);
}
