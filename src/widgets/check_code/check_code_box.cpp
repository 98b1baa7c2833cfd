/*
 * Holds at most one picture as a child widget over a painted background, and passes taps to the
 * callback given at construction. Each new code replaces the picture widget as a whole.
 */
#include "widgets/check_code/check_code_box.h"

#include "widgets/check_code/jw_check_code.h"
#include "widgets/overlay/safe_call.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CheckCodeBox::CheckCodeBox(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
}

void CheckCodeBox::setCode(const QString& code) {
  // Deleting the widget also nulls the QPointer, so an empty code leaves picture() null; deleting
  // null is harmless.
  delete picture_;
  if (code.isEmpty()) return;
  picture_ = new JWCheckCode(code, JWCheckCode::kDotCount, kWidth, kHeight, this);
  // The picture draws its code narrowed into the box's width when it is wider.
  picture_->setFixedSize(size());
  // Lets taps on the picture reach the box beneath it.
  picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
  picture_->move(0, 0);
  // A child created after its parent is shown stays hidden without this.
  picture_->show();
}

void CheckCodeBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()), kRadius, kRadius);
  painter.fillPath(box, QColor::fromRgba(kBackground));
}

void CheckCodeBox::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // Releasing outside the box after a press cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
    safeCall(onTap_, "check code tap");
}
