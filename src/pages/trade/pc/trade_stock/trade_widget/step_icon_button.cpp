/*
 * Paints a plus or minus with a pen, so the sign follows whatever ink colour setInk last stored.
 */
#include "pages/trade/pc/trade_stock/trade_widget/step_icon_button.h"

#include "pages/trade/pc/trade_stock/trade_widget/entry_metrics.h"

#include <QPainter>

StepIconButton::StepIconButton(Sign sign, QWidget* parent) : QAbstractButton(parent), sign_(sign) {
  setFixedSize(EntryMetrics::kStepBox, EntryMetrics::kStepBox);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName(sign == Sign::Minus ? QStringLiteral("-") : QStringLiteral("+"));
}

void StepIconButton::setInk(const QColor& ink) {
  if (ink_ == ink) return;
  ink_ = ink;
  update();
}

void StepIconButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QColor ink = ink_;
  // Only the local copy is faded while the button is held, so ink_ returns at full strength on
  // release.
  if (isDown()) ink.setAlphaF(0.6);
  p.setPen(QPen(ink, EntryMetrics::kStepStroke, Qt::SolidLine, Qt::RoundCap));
  // The sign fills the middle half of the 20-px icon square.
  const QPointF c = QRectF(rect()).center();
  // Half a stroke's length: 20 / 4 = 5 px each way from the centre, 10 px in all before the round
  // caps.
  const qreal arm = EntryMetrics::kStepIcon / 4.0;
  p.drawLine(QPointF(c.x() - arm, c.y()), QPointF(c.x() + arm, c.y()));
  if (sign_ == Sign::Plus) p.drawLine(QPointF(c.x(), c.y() - arm), QPointF(c.x(), c.y() + arm));
}
