#pragma once

#include "gallery/layout_check.h"

#include <QList>

class QWidget;

// Whether a user can get at every control of a window: a control (a button, a
// field, a list of choices, a tab row, a link or anything else that takes
// a click) lies wholly inside its window and every box around it, or inside a
// scroll area that can scroll it into view. A control cut by the window's edge
// or by a box too small for it is one the user cannot use. A control of the
// window's frame (a title bar, the navigation rail: WindowFramePart) lies in
// no scroll area at all: it stays in place while the content scrolls.
namespace ReachCheck {

bool isControl(const QWidget* widget);

// An Unreachable finding for each shown control under `root` (a window, or a
// dialog over it) that cannot be brought into view whole, and a ScrolledFrame
// finding for each control of a frame part that a scroll area holds. `stage`: the
// gallery's window, which holds a view at whatever size a scene gives it,
// unless the scene fixed the window's size (a window the client allows).
QList<LayoutCheck::Finding> inspect(QWidget* root, const QWidget* stage = nullptr);

}  // namespace ReachCheck
