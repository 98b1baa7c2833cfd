/*
 * Control goes round between manager and layer: buildUI() gives the layer a function, which an
 * outside tap or Escape calls and which ends in dismiss() here.
 */
#include "widgets/overlay/pop_toast_manager.h"

#include "widgets/overlay/popup_layer.h"
#include "widgets/overlay/safe_call.h"

#include <QtMath>

PopToastManager& PopToastManager::instance() {
  static PopToastManager manager;
  return manager;
}

void PopToastManager::buildUI(QWidget* child, QWidget* context, double x, double y, double height, double xOffset,
                              double yOffset, double width, std::function<void()> dismissCallBack) {
  dismiss();
  if (!context) {
    // The panel was handed over with the call, so with no window to show it on it is deleted here.
    delete child;
    return;
  }
  const QRect panelGeometry(qRound(x + xOffset), qRound(y + yOffset), qRound(width), qRound(height));
  auto* layer = new PopupLayer(context->window(), child, panelGeometry, [this, callback = std::move(dismissCallBack)] {
    // An exception from the callback stops in safeCall(), so the layer is still dismissed.
    safeCall(callback, "pop-up dismiss");
    dismiss();
  });
  currentEntry_ = layer;
  layer->show();
  layer->raise();
  layer->takeFocus();
}

void PopToastManager::dismiss() {
  if (!currentEntry_) return;
  PopupLayer* layer = currentEntry_;
  // Cleared before the focus moves, so that a handler calling dismiss() again meanwhile finds
  // nothing to do.
  currentEntry_.clear();
  // Hidden now, deleted later: the caller may be one of the panel's handlers.
  layer->giveFocusBack();
  layer->hide();
  layer->deleteLater();
}

QWidget* PopToastManager::currentEntry() const { return currentEntry_; }
