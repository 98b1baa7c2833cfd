/*
 * Holds the parts in one box layout and flips its direction between a line and a column. Resize
 * and layout request events lead to place(), which weighs the current width against the sum of the
 * parts' minimum widths. Parts have to be added through this class, because stretches_ is matched
 * to the layout's items by index.
 */
#include "widgets/controls/wrapping_row.h"

#include <QBoxLayout>
#include <QEvent>

#include <algorithm>

WrappingRow::WrappingRow(int lineHeight, QWidget* parent)
    : QWidget(parent), box_(new QBoxLayout(QBoxLayout::LeftToRight, this)), lineHeight_(lineHeight) {
  box_->setContentsMargins(0, 0, 0, 0);
  box_->setSpacing(0);
  if (lineHeight_ > 0) setFixedHeight(lineHeight_);
}

void WrappingRow::addWidget(QWidget* widget, int stretch) {
  box_->addWidget(widget, stretch);
  stretches_ << stretch;
}

void WrappingRow::addLayout(QLayout* layout, int stretch) {
  box_->addLayout(layout, stretch);
  stretches_ << stretch;
}

QHBoxLayout* WrappingRow::addRow(QMargins margins, int spacing, int stretch) {
  auto* part = new QWidget(this);
  auto* row = new QHBoxLayout(part);
  row->setContentsMargins(margins);
  row->setSpacing(spacing);
  // Goes through this class's addWidget so that the part gets its entry in stretches_.
  addWidget(part, stretch);
  return row;
}

// Hidden parts are empty items and add neither width nor spacing. Two shown parts of 100 and 150
// need 250: a row 249 wide wraps, one 250 wide does not.
int WrappingRow::sideBySideWidth() const {
  int width = 0;
  int shown = 0;
  for (int i = 0; i < box_->count(); ++i) {
    const QLayoutItem* item = box_->itemAt(i);
    if (item->isEmpty()) continue;
    width += item->minimumSize().width();
    ++shown;
  }
  return width + std::max(0, shown - 1) * box_->spacing();
}

// Asking for the sum of the widths would keep the surrounding layout from ever making the row
// narrow enough to wrap.
QSize WrappingRow::minimumSizeHint() const {
  int widest = 0;
  for (int i = 0; i < box_->count(); ++i)
    if (const QLayoutItem* item = box_->itemAt(i); !item->isEmpty())
      widest = std::max(widest, item->minimumSize().width());
  return {widest, box_->minimumSize().height()};
}

// Placed again when the row is resized and when a part's needs change (a
// part shown or hidden, a language with longer texts).
bool WrappingRow::event(QEvent* event) {
  const bool done = QWidget::event(event);
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) place();
  return done;
}

void WrappingRow::place() {
  const bool wrap = width() < sideBySideWidth();
  if (lineHeight_ > 0) {
    int lines = 0;
    for (int i = 0; i < box_->count(); ++i) lines += box_->itemAt(i)->isEmpty() ? 0 : 1;
    // Three shown parts at a line height of 32 give 96 wrapped and 32 side by side. This comes
    // before the early return because the number of shown parts can change while the direction
    // stays.
    setFixedHeight(lineHeight_ * (wrap ? std::max(1, lines) : 1));
  }
  if (wrap == wrapped_) return;
  wrapped_ = wrap;
  box_->setDirection(wrap ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
  // Lines of the same height, however high each part would be by itself.
  if (lineHeight_ > 0)
    for (int i = 0; i < stretches_.size(); ++i) box_->setStretch(i, wrap ? 1 : stretches_.at(i));
  // The minimum height differs between the directions, so the surrounding layout has to ask for it
  // again.
  updateGeometry();
  Q_EMIT wrapChanged(wrap);
}
