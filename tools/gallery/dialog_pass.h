#pragma once

#include "gallery/layout_check.h"

#include <QList>

class QWidget;

// A dialog over a window of the sizes the client allows: its panel, its title
// bar and the title bar's close button lie inside the window, and every
// control can be brought into view (ReachCheck): a dialog taller than the
// window scrolls its content under a title bar that stays.
namespace DialogPass {

// The findings for `window`, a dialog shown over the gallery's window; none
// for a window that is no dialog of the client's.
QList<LayoutCheck::Finding> inspect(QWidget* window);

}  // namespace DialogPass
