/*
 * Replays a stored layout, characters first and dots over them, and leaves the caller's painter
 * state as it was.
 */
#include "widgets/check_code/jw_check_code_painter.h"

#include <QFontMetricsF>
#include <QPainter>

void JWCheckCodePainter::paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Confines the shift and the narrowing to the characters; dots use plain area coordinates.
  painter.save();
  painter.translate(layout_.offsetX, 0);
  painter.scale(layout_.scaleX, 1);
  for (const JWCheckCodeLayout::Character& character : layout_.painterData) {
    painter.setFont(character.font);
    painter.setPen(character.color);
    // drawText takes the baseline, while the layout's y is the top, so the ascent is added.
    painter.drawText(QPointF(character.x, character.y + QFontMetricsF(character.font).ascent()), character.text);
  }
  painter.restore();
  painter.setPen(Qt::NoPen);
  for (const JWCheckCodeLayout::Dot& dot : layout_.dotData) {
    // The layout may roll a width of 0, which means no dot.
    if (dot.dotWidth <= 0) continue;
    painter.setBrush(dot.color);
    painter.drawEllipse(QRectF(dot.x, dot.y, dot.dotWidth, dot.dotWidth));
  }
  painter.restore();
}
