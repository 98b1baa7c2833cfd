#include "pages/mine/pc/account/outline_button.h"

#include "pages/mine/pc/mine_widgets.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kOutlineRadius = 2;
constexpr int kOutlineLabelInset = 3;
constexpr int kSmallestLabelPx = 9;
}  // namespace

OutlineButton::OutlineButton(const QString& text, int width, int height, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFixedSize(width, height);
  setCursor(Qt::PointingHandCursor);
}

void OutlineButton::setColors(const QColor& enabledColor, const QColor& disabledColor) {
  enabled_ = enabledColor;
  disabled_ = disabledColor;
  update();
}

void OutlineButton::setLabelPixels(int pixels) {
  if (font().pixelSize() == pixels) return;
  setFont(MineWidgets::pixelFont(pixels));
}

void OutlineButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor color = shownColor();
  painter.setPen(QPen(color, 1));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOutlineRadius, kOutlineRadius);
  // A long translation shrinks until it fits the fixed width.
  QFont shown = font();
  const int room = width() - 2 * kOutlineLabelInset;
  while (shown.pixelSize() > kSmallestLabelPx && QFontMetrics(shown).horizontalAdvance(text()) > room)
    shown.setPixelSize(shown.pixelSize() - 1);
  painter.setFont(shown);
  painter.drawText(rect(), Qt::AlignCenter, text());
}
