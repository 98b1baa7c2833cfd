#pragma once

#include <functional>

class QAbstractButton;

// Connects a dialog's confirm button so that it acts once: the first click
// disables it and runs `action`; further clicks (a double click, a second
// press before the opener closed the dialog) do nothing. `rearm` enables it
// again, for a dialog shown anew.
namespace ConfirmOnce {
void connect(QAbstractButton* button, std::function<void()> action);
void rearm(QAbstractButton* button);
}  // namespace ConfirmOnce
