#pragma once

#include <QPoint>

class QWidget;

// A double click on `widget` at `at` (its centre by default) as a window
// system delivers it: press, release, then the second press as a
// double-click event, and its release. A button takes the double-click event
// as a press, so a button without a once-only guard fires twice. Nothing runs
// in between, as when the user is quicker than the event loop; the second
// click reaches the widget only while it is still there and shown, as it
// would on screen.
void doubleClick(QWidget* widget, QPoint at = QPoint(-1, -1));
