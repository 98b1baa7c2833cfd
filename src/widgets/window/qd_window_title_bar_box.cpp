/*
 * Lays the child alone in a row without margins and marks the box as a window frame part.
 */
#include "widgets/window/qd_window_title_bar_box.h"

#include "widgets/window/window_frame_part.h"

#include <QHBoxLayout>

QDWindowTitleBarBox::QDWindowTitleBarBox(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
  setFixedHeight(kHeight);
  WindowFramePart::mark(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // A null child leaves the box empty.
  if (child_) row->addWidget(child_);
}
