#pragma once

#include <QString>

#include <functional>

// The windows the main-window controller opens and closes, kept behind
// functions so that the controller holds no widget code. `real()` builds
// the actual dialogs over the active window.
struct MainDialogs {
  std::function<void()> openSetting;
  std::function<void()> openQuickTrade;
  std::function<void(const QString& expireDate, qint64 applyId)> openFinanceRemind;
  // Closes up to `max` dialogs from the top, stopping at one the shortcut
  // may not close (and closing nothing while the loading overlay shows);
  // answers how many closed.
  std::function<int(int max)> closeTopDialogs;
  // Removes the pop-up layer, without its callback.
  std::function<void()> dismissPopup;

  static MainDialogs real();
};
