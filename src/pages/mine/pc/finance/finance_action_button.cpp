/*
 * Draws a rounded text button whose outline and label colours follow one shared test of whether it
 * should look enabled. The constructor sets text, then font, then freezes the size from
 * sizeHint(), which measures both. Painting reads the current colours anew, so a theme change
 * needs only a repaint.
 */
#include "pages/mine/pc/finance/finance_action_button.h"

#include "pages/mine/pc/finance/finance_colors.h"
#include "pages/mine/pc/finance/finance_metrics.h"
#include "pages/mine/pc/mine_widgets.h"

#include <QPainter>

FinanceActionButton::FinanceActionButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  setText(text);
  setFont(MineWidgets::pixelFont(FinanceMetrics::kButtonPx));
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

// Affects painting only; a button disabled in Qt terms still takes no press.
void FinanceActionButton::setAlwaysEnabledLook(bool on) {
  alwaysEnabledLook_ = on;
  update();
}

QColor FinanceActionButton::labelColor() const {
  const FinanceColors& c = FinanceColors::current();
  return enabledLook() ? c.buttonLabel : c.buttonDisabled;
}

QColor FinanceActionButton::borderColor() const {
  const FinanceColors& c = FinanceColors::current();
  return enabledLook() ? c.buttonBorder : c.buttonDisabled;
}

QSize FinanceActionButton::sizeHint() const {
  const int labelWidth = QFontMetrics(font()).horizontalAdvance(text()) + 2 * FinanceMetrics::kButtonPadding;
  return QSize(qMax(FinanceMetrics::kButtonMinWidth, labelWidth), FinanceMetrics::kButtonHeight);
}

void FinanceActionButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A one-pixel pen is centred on its path, so half a pixel of inset keeps the outline inside the
  // widget and sharp.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.setBrush(FinanceColors::current().background);
  painter.setPen(QPen(borderColor(), 1));
  painter.drawRoundedRect(box, FinanceMetrics::kButtonRadius, FinanceMetrics::kButtonRadius);
  painter.setPen(labelColor());
  painter.drawText(rect(), Qt::AlignCenter, text());
}
