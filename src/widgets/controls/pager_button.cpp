/*
 * Paints one pager button in either of two forms, chosen for good by the constructor: an arrow or
 * a number. The setters store the new values and ask for a repaint, and paintEvent() draws from
 * those fields, handing arrows to paintArrow().
 */
#include "widgets/controls/pager_button.h"

#include <QPainter>
#include <QPainterPath>

PagerButton::PagerButton(Kind kind, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), color_(color) {
  setFixedSize(kArrowSize, kArrowSize);
  setCursor(Qt::PointingHandCursor);
}

PagerButton::PagerButton(int page, bool current, const QColor& color, QWidget* parent)
    : QAbstractButton(parent), kind_(Kind::Number), page_(page), current_(current), color_(color) {
  setFixedSize(kNumberSize, kNumberSize);
  setCursor(Qt::PointingHandCursor);
  // The number is also the button's text, which paintEvent() draws; setNumber() has to change
  // page_ and the text together.
  setText(QString::number(page));
}

void PagerButton::setNumber(int page, bool current, const QColor& color) {
  page_ = page;
  current_ = current;
  color_ = color;
  setText(QString::number(page));
  update();
}

void PagerButton::setColor(const QColor& color) {
  color_ = color;
  update();
}

void PagerButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (kind_ != Kind::Number) {
    paintArrow(painter);
    return;
  }
  if (current_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCurrentFill));
    // The half-pixel inset keeps the disc's smoothed edge inside the widget: a 28 wide button gets
    // a disc 27 wide.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  QFont font = painter.font();
  font.setPixelSize(kFontSize);
  painter.setFont(font);
  painter.setPen(color_);
  painter.drawText(rect(), Qt::AlignCenter, text());
}

// In a 32 × 32 button the centre is (16, 16). A left arrow has its tip at x 12 and its open ends
// at x 20, from y 10 to y 22; First adds the bar at x 9.5. Right arrows mirror this, with the tip
// at 20 and the bar of Last at 22.5.
void PagerButton::paintArrow(QPainter& painter) const {
  // A chevron of 8 × 12 in the middle; first and last add a bar at its tip.
  const QPointF c = QRectF(rect()).center();
  const qreal half = 6, depth = 4;
  const bool left = kind_ == Kind::First || kind_ == Kind::Previous;
  const qreal tip = left ? c.x() - depth : c.x() + depth;
  const qreal back = left ? c.x() + depth : c.x() - depth;
  QPainterPath chevron;
  chevron.moveTo(back, c.y() - half);
  chevron.lineTo(tip, c.y());
  chevron.lineTo(back, c.y() + half);
  QPen pen(color_, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(chevron);
  if (kind_ == Kind::First || kind_ == Kind::Last) {
    const qreal bar = left ? tip - 2.5 : tip + 2.5;
    painter.drawLine(QPointF(bar, c.y() - half), QPointF(bar, c.y() + half));
  }
}
