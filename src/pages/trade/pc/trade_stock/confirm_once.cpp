/*
 * Makes a button run its action once until it is rearmed.
 */
#include "pages/trade/pc/trade_stock/confirm_once.h"

#include "widgets/overlay/safe_call.h"

#include <QAbstractButton>
#include <QPointer>

namespace ConfirmOnce {

void connect(QAbstractButton* button, std::function<void()> action) {
  QObject::connect(button, &QAbstractButton::clicked, button, [button, action = std::move(action)] {
    if (!button->isEnabled()) return;
    // Disabled before the action runs, so a click arriving during it, from a nested event loop
    // say, finds the button off.
    button->setEnabled(false);
    safeCall(action, "confirm once");
  });
}

void rearm(QAbstractButton* button) {
  if (button) button->setEnabled(true);
}

}  // namespace ConfirmOnce
