#pragma once

#include <QRect>

class QWidget;

// Where a toast stands on the surface it shows on. Over the main window: in
// its middle, near its bottom. Over a dialog (a window of its own, as large
// as the main window, its panel in the middle): within the panel, where the
// customer looks after pressing one of its buttons, right above the lowest
// row of buttons in view (a form's 取消 and 提交), so that it covers none of
// them; above the panel's bottom where none is in view. Every dialog has its
// buttons last, whatever its content. Where a small panel has no room above
// its buttons (notices held under the toast), it reaches up over the title
// bar and the shade, never down over the buttons.
namespace ToastPlacement {

// Room kept between a toast and each side of a dialog's panel: a line of
// twenty characters fits the narrowest panel (350).
inline constexpr int kSideMarginInDialog = 8;
// Between a toast and the buttons under it, or a panel's bottom.
inline constexpr int kGapInDialog = 12;

// The part of `surface` a toast is laid out in: a dialog's panel, else
// the whole surface.
QRect room(const QWidget* surface);
// How wide a toast's text may be on `surface`, at `padding` inside each
// side of the toast.
int textWidth(const QWidget* surface, int padding);
// Where a toast of `size` stands on `surface`, `lift` above its usual
// place (notices under it): in the room where it fits, and within the
// surface.
QPoint topLeft(const QWidget* surface, QSize size, int lift);

}  // namespace ToastPlacement
