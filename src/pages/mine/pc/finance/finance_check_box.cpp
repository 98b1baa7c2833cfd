/*
 * Draws a square check mark from a flag that the owner sets through setTicked. The flag is
 * separate from the checked state of QAbstractButton, so a click emits the button's signals
 * without changing the picture.
 */
#include "pages/mine/pc/finance/finance_check_box.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"

#include <QPainter>
#include <QPainterPath>

FinanceCheckBox::FinanceCheckBox(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void FinanceCheckBox::setTicked(bool ticked) {
  if (ticked_ == ticked) return;
  ticked_ = ticked;
  update();
}

QColor FinanceCheckBox::shownColor() const {
  const FinanceColors& c = FinanceColors::current();
  return ticked_ ? c.accent : c.checkClear;
}

QSize FinanceCheckBox::sizeHint() const { return QSize(FinanceMetrics::kCheckSize, FinanceMetrics::kCheckSize); }

void FinanceCheckBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset leaves room for the outline: a pen 1.5 wide reaches 0.75 beyond its path and would
  // be cut off at the widget's edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (!ticked_) {
    painter.setPen(QPen(shownColor(), 1.5));
    painter.drawRoundedRect(box, 2, 2);
    return;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(shownColor());
  painter.drawRoundedRect(box, 2, 2);
  QPainterPath tick;
  // The points are fractions of the box. In a box 14 wide starting at 1, the tick runs through
  // about (4.1, 8.3), (7.0, 11.1) and (11.9, 5.2).
  tick.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
  tick.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.72);
  tick.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.3);
  painter.setPen(QPen(FinanceColors::current().onAccent, 1.8));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(tick);
}
