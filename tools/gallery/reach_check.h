#pragma once

#include "gallery/layout_check.h"

#include <QList>

class QAbstractScrollArea;
class QRect;
class QWidget;

// Whether a user can get at every control of a window, and at the data of
// every list in it: a control (a button, a field, a list of choices, a tab
// row, a link or anything else that takes a click) lies wholly inside its
// window and every box around it, or inside a scroll area that can scroll it
// into view; and a list's view, so scrolled, holds at least one of its rows.
// A control cut by the window's edge or by a box too small for it is one the
// user cannot use. A control of the window's frame (a title bar, the
// navigation rail: WindowFramePart) lies in no scroll area at all: it stays
// in place while the content scrolls.
namespace ReachCheck {

bool isControl(const QWidget* widget);

// Where a scroll area's view can show its content, in the view's
// coordinates: the view, widened by what the bars can still scroll each way
// (none where a bar is kept off).
QRect scrollableView(const QAbstractScrollArea* area);

// An Unreachable finding for each shown control under `root` (a window, or a
// dialog over it) that cannot be brought into view whole, a ScrolledFrame
// finding for each control of a frame part that a scroll area holds, and a
// NoRowShown finding for each list with rows of data whose view is left
// lower than one of them. `stage`: the gallery's window, which holds a view
// at whatever size a scene gives it, unless the scene fixed the window's size
// (a window the client allows).
QList<LayoutCheck::Finding> inspect(QWidget* root, const QWidget* stage = nullptr);

}  // namespace ReachCheck
