#pragma once

class QWidget;

// A part of a window's frame: a title bar, the main window's navigation rail
// and its bottom bar. It stays in place at every size the window may take,
// outside any scroll area: only the content between the parts scrolls, so
// that the frame's controls (page buttons, close, search) are always within
// reach. The gallery's layout check finds a control of a marked part that a
// scroll area holds.
namespace WindowFramePart {

void mark(QWidget* widget);
// Whether `widget` is a marked part itself.
bool isMarked(const QWidget* widget);

}  // namespace WindowFramePart
