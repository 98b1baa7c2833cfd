/*
 * Draws two crossing lines with stroke and inset taken as fractions of the width, so the cross
 * scales with the button; clicks come from QAbstractButton.
 */
#include "widgets/dialog/cross_button.h"

#include <QPainter>

CrossButton::CrossButton(int size, const QColor& color, QWidget* parent) : QAbstractButton(parent), color_(color) {
  setFixedSize(size, size);
  setCursor(Qt::PointingHandCursor);
}

void CrossButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(color_, width() * kStrokeRatio);
  pen.setCapStyle(Qt::RoundCap);
  painter.setPen(pen);
  // At size 16 the inset is 3.52 and the stroke 1.92, so the round caps stay inside the widget.
  const qreal inset = width() * kInsetRatio;
  const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
  painter.drawLine(box.topLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomLeft());
}
