/*
 * Nests a row of drag area and close button in the fixed-height title bar box, and that box in
 * this transparent widget.
 */
#include "widgets/window/login_window_buttons.h"

#include "widgets/window/qd_window_title_bar_box.h"
#include "widgets/window/window_button.h"
#include "widgets/window/window_drag_area.h"

#include <QHBoxLayout>

LoginWindowButtons::LoginWindowButtons(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  // Made without a parent: the title bar box's layout adopts it below.
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  dragArea_ = new WindowDragArea(false, bar);
  close_ = new WindowButton(WindowButton::Kind::Close, WindowButtonColors::closeButtonColors(), true, bar);
  // The stretch of 1 gives the drag area the width left over by the button.
  row->addWidget(dragArea_, 1);
  row->addWidget(close_);

  auto* column = new QHBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new QDWindowTitleBarBox(bar, this));
  setFixedHeight(QDWindowTitleBarBox::kHeight);
}
