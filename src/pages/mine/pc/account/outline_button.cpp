/*
 * Draws a button as a rounded outline and a centred label in one colour, picked at each paint from
 * the enabled state. The label goes through `label_`, which fits it to the width inside the
 * insets.
 */
#include "pages/mine/pc/account/outline_button.h"

#include "pages/mine/pc/mine_widgets.h"
#include "widgets/style/eliding.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kOutlineRadius = 2;
constexpr int kOutlineLabelInset = 3;
}  // namespace

OutlineButton::OutlineButton(const QString& text, int width, int height, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFixedSize(width, height);
  setCursor(Qt::PointingHandCursor);
  Eliding::mark(this);
}

// An advance of 40 gives 40 + 2 * 3 + 2 = 48. paintEvent() takes the insets off again and has 42
// for the label.
int OutlineButton::widthFor(const QString& text, int pixels) {
  // A pixel over the advance: anti-aliased edges.
  return QFontMetrics(MineWidgets::pixelFont(pixels)).horizontalAdvance(text) + 2 * kOutlineLabelInset + 2;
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
  // Half a pixel inwards puts the 1 px pen on the middle of the edge pixels, so the straight sides
  // stay sharp.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOutlineRadius, kOutlineRadius);
  // A long translation shrinks until it fits the fixed width.
  const TextFitting::Line& label = label_.of(font(), text(), width() - 2 * kOutlineLabelInset);
  painter.setFont(label.font);
  painter.drawText(rect(), Qt::AlignCenter, label.shown);
  // Cut, it shows whole on hover.
  const QString tip = label.cut ? text() : QString();
  // Compared first, so a repaint with the same tooltip doesn't send another change event.
  if (toolTip() != tip) setToolTip(tip);
}
