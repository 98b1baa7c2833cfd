/*
 * Centres a picture and a title in a row and runs `onTap` when the left button is released inside.
 * Both labels let the mouse through, so the widget itself receives the events wherever it is
 * pressed. setLook() changes the labels in place and keeps options_ in step with them.
 */
#include "widgets/controls/qd_click_image_and_title_btn.h"

#include "widgets/controls/image_title_labels.h"
#include "widgets/overlay/safe_call.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

QDClickImageAndTitleBtn::QDClickImageAndTitleBtn(QDClickImageAndTitleOptions options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  setMinimumSize(options_.minSize);
  if (options_.onTap) setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kInnerSpace, 0, kInnerSpace, 0);
  row->setSpacing(0);
  image_ = ImageTitleLabels::image(options_.image, this);
  title_ = ImageTitleLabels::title(options_.title, options_.fontSize, options_.titleColor, this);
  row->addStretch(1);
  row->addWidget(image_);
  row->addSpacing(options_.gap);
  row->addWidget(title_);
  row->addStretch(1);
}

void QDClickImageAndTitleBtn::setLook(const QString& image, const QString& title, const QColor& titleColor) {
  // options_ holds what is shown now, so an unchanged picture is not loaded from its file again.
  if (image != options_.image) {
    options_.image = image;
    ImageTitleLabels::setImage(image_, image);
  }
  // setTitle() writes text and colour together, so a change in either one sends both.
  if (title != options_.title || titleColor != options_.titleColor) {
    options_.title = title;
    options_.titleColor = titleColor;
    ImageTitleLabels::setTitle(title_, title, titleColor);
  }
}

void QDClickImageAndTitleBtn::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    safeCall(options_.onTap, "image and title tap");
}
