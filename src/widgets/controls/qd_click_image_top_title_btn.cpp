/*
 * Stacks a picture over a wrapping title in a column of fixed width and runs `onTap` when the left
 * button is released inside it. The labels ignore the mouse, so taps on them reach the widget.
 */
#include "widgets/controls/qd_click_image_top_title_btn.h"

#include "widgets/controls/image_title_labels.h"
#include "widgets/overlay/safe_call.h"

#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

QDClickImageTopTitleBtn::QDClickImageTopTitleBtn(QDClickImageTopTitleOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setFixedWidth(options_.textWidth);
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(ImageTitleLabels::image(options_.image, this), 0, Qt::AlignHCenter);
  column->addSpacing(options_.gap);
  title_ = ImageTitleLabels::title(options_.title, options_.fontSize, options_.titleColor, this);
  title_->setWordWrap(true);
  // Added without an alignment, the title takes the full column width, and long text wraps at that
  // width.
  column->addWidget(title_);
}

void QDClickImageTopTitleBtn::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    safeCall(options_.onTap, "image over title tap");
}
