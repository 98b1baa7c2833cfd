#include "widgets/overlay/toast_placement.h"

#include "widgets/dialog/base_dialog_title_bar.h"
#include "widgets/dialog/dialog.h"
#include "widgets/overlay/toast_widget.h"

#include <QAbstractButton>
#include <QRegion>

#include <algorithm>

namespace {

// The part of `button` in view (none where its dialog's content scrolled it
// away), on `surface`.
QRect shownOn(const QAbstractButton* button, const QWidget* surface) {
  if (!button->isVisible()) return {};
  return button->visibleRegion().boundingRect().translated(button->mapTo(surface, QPoint()));
}

bool inTitleBar(const QWidget* widget, const QWidget* panel) {
  for (const QWidget* w = widget; w && w != panel; w = w->parentWidget())
    if (dynamic_cast<const BaseDialogTitleBar*>(w)) return true;
  return false;
}

// The top of the lowest row of buttons in view on `dialog`'s panel, the
// title bar's cross aside: the buttons reaching down, within half a button,
// to the lowest one's bottom. None: -1.
int lowestButtonRow(const Dialog* dialog) {
  QList<QRect> shown;
  for (const QAbstractButton* button : dialog->panel()->findChildren<QAbstractButton*>()) {
    const QRect at = shownOn(button, dialog);
    if (!at.isEmpty() && !inTitleBar(button, dialog->panel())) shown << at;
  }
  int bottom = -1;
  for (const QRect& at : shown) bottom = std::max(bottom, at.bottom());
  int top = -1;
  for (const QRect& at : shown)
    if (at.bottom() >= bottom - at.height() / 2 && (top < 0 || at.top() < top)) top = at.top();
  return top;
}

}  // namespace

QRect ToastPlacement::room(const QWidget* surface) {
  if (const auto* dialog = dynamic_cast<const Dialog*>(surface)) return dialog->panel()->geometry();
  return surface->rect();
}

int ToastPlacement::textWidth(const QWidget* surface, int padding) {
  const int margin = dynamic_cast<const Dialog*>(surface) ? kSideMarginInDialog : Toast::kSideMargin;
  return std::max(1, room(surface).width() - 2 * (margin + padding));
}

QPoint ToastPlacement::topLeft(const QWidget* surface, QSize size, int lift) {
  const QRect within = room(surface);
  int bottom = surface->height() - Toast::kBottomMargin;  // one past the toast
  if (const auto* dialog = dynamic_cast<const Dialog*>(surface)) {
    const int buttons = lowestButtonRow(dialog);
    bottom = buttons >= 0 ? buttons - kGapInDialog : within.bottom() + 1 - kGapInDialog;
  }
  const int top = std::max(0, bottom - lift - size.height());
  return {within.left() + (within.width() - size.width()) / 2, top};
}
