/*
 * Draws small state pictures from asset files and falls back to vector drawing when a pixmap loads
 * as null. The tick and the choice mark share one helper for the file and one for the drawn check,
 * while the arrow loads its own file to keep its proportions. The fallbacks change pen, brush and
 * render hints, so each runs between save and restore and the caller's painter comes back as it
 * was.
 */
#include "pages/message/message_painting.h"

#include "common/theme_colors.h"
#include "pages/message/message_metrics.h"
#include "utils/common/file_util.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// False tells the caller to draw its fallback. The picture is stretched to fill the box, whatever
// its own proportions.
bool drawPicture(QPainter& painter, const QRect& box, const QString& path) {
  const QPixmap picture(FileUtil::assetPath(path));
  if (picture.isNull()) return false;
  painter.drawPixmap(box, picture);
  return true;
}

// The corners are fractions of the box, so the check scales with it. Pen and brush stay changed on
// return; callers must save and restore around it.
void drawCheck(QPainter& painter, const QRectF& box, const QColor& color, qreal width) {
  painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(QPolygonF{{box.left() + box.width() * 0.22, box.top() + box.height() * 0.52},
                                 {box.left() + box.width() * 0.42, box.top() + box.height() * 0.72},
                                 {box.left() + box.width() * 0.78, box.top() + box.height() * 0.30}});
}

}  // namespace

void MessagePainting::paintTick(QPainter& painter, const QRect& box, bool ticked) {
  if (drawPicture(painter, box, MessageMetrics::tickImage(ticked))) return;
  const ThemeColors& colors = ThemeColors::current();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Half a pixel in on each side, a 1 px outline covers whole pixels instead of blurring over two.
  const QRectF square = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
  if (ticked) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawRoundedRect(square, 2, 2);
    drawCheck(painter, square, colors.background, 1.6);
  } else {
    painter.setPen(QPen(colors.textMuted, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(square, 2, 2);
  }
  painter.restore();
}

void MessagePainting::paintArrow(QPainter& painter, const QRect& box, bool up, const QColor& color) {
  const QPixmap arrow(FileUtil::assetPath(MessageMetrics::arrowImage(up)));
  if (!arrow.isNull()) {
    // Fits the arrow inside the box without distortion: a 20 × 10 picture in a 10 × 10 box becomes
    // 10 × 5, then is centred.
    const QSize size = arrow.size().scaled(box.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(QPoint(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), size),
                       arrow);
    return;
  }
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF c = QRectF(box).center();
  // y grows downwards: for up, dy = -2 puts the ends 2 below the centre and the middle point 2
  // above it.
  const qreal dy = up ? -2 : 2;
  painter.setPen(QPen(color, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPolyline(QPolygonF{{c.x() - 4, c.y() - dy}, {c.x(), c.y() + dy}, {c.x() + 4, c.y() - dy}});
  painter.restore();
}

void MessagePainting::paintChoice(QPainter& painter, const QRect& box, bool flag) {
  if (!flag) return;  // empty space of the same size
  if (drawPicture(painter, box, MessageMetrics::choiceImage())) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  drawCheck(painter, QRectF(box), ThemeColors::current().accent, 1.8);
  painter.restore();
}
