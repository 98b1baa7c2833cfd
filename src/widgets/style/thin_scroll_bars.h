#pragma once

class QAbstractScrollArea;

// Thin scroll bars in the theme's colours for an area that scrolls only when
// its window is too small for it (a dialog, the main window's body): a
// rounded thumb, no arrows, no track. Set on the bars themselves, so that the
// lists inside the area keep their own.
namespace ThinScrollBars {

inline constexpr int kWidth = 8;

// Sets (or, after a theme change, sets again) both bars' look, and marks
// the area as one that scrolls to fit its window.
void apply(QAbstractScrollArea* area);
// Whether `area` scrolls to fit its window: by however little, on purpose.
bool fitsWindow(const QAbstractScrollArea* area);

}  // namespace ThinScrollBars
