/*
 * Paints a title bar button by hand and, if asked to, carries out its window action on a click.
 * Enter and leave events keep the hover flag, the button's own pressed state comes from
 * QAbstractButton, and both together choose the colours at each repaint.
 */
#include "widgets/window/window_button.h"

#include <QPainter>

WindowButton::WindowButton(Kind kind, WindowButtonColors colors, bool acts, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), colors_(std::move(colors)) {
  setFixedSize(kWidth, kHeight);
  // A click must not take the keyboard focus from the window's content.
  setFocusPolicy(Qt::NoFocus);
  if (acts) connect(this, &QAbstractButton::clicked, this, [this] { act(); });
}

void WindowButton::act() {
  QWidget* top = window();
  if (!top) return;
  switch (kind_) {
    case Kind::Minimize: top->showMinimized(); break;
    case Kind::Maximize: top->isMaximized() ? top->showNormal() : top->showMaximized(); break;
    case Kind::Close: top->close(); break;
  }
}

QColor WindowButton::currentIconColor() const {
  // Pressed is tested first, since a pressed button is normally hovered as well.
  if (isDown()) return colors_.iconMouseDown;
  return hovered_ ? colors_.iconMouseOver : colors_.iconNormal;
}

QColor WindowButton::currentBackground() const {
  if (isDown()) return colors_.backgroundMouseDown;
  return hovered_ ? colors_.backgroundMouseOver : colors_.backgroundNormal;
}

void WindowButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void WindowButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void WindowButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), currentBackground());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(currentIconColor(), kStroke));
  QRectF glyph(0, 0, kGlyph, kGlyph);
  // Centred in floating point: in the 46 by 38 button the centre is (23, 19), so the glyph spans
  // 18 to 28 across and 14 to 24 down.
  glyph.moveCenter(QRectF(rect()).center());
  switch (kind_) {
    case Kind::Minimize:
      painter.drawLine(QPointF(glyph.left(), glyph.center().y()), QPointF(glyph.right(), glyph.center().y()));
      break;
    case Kind::Maximize: painter.drawRect(glyph); break;
    case Kind::Close:
      painter.drawLine(glyph.topLeft(), glyph.bottomRight());
      painter.drawLine(glyph.topRight(), glyph.bottomLeft());
      break;
  }
}
