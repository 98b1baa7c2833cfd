/*
 * Loads a picture once and paints it stretched over a fixed square, clipped to the circle inside
 * it; a picture that failed to load leaves the widget blank.
 */
#include "widgets/controls/circle_image.h"

#include "utils/common/file_util.h"

#include <QPainter>
#include <QPainterPath>

CircleImage::CircleImage(const QString& path, int size, QWidget* parent)
    : QWidget(parent), picture_(FileUtil::assetPath(path)) {
  setFixedSize(size, size);
}

void CircleImage::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  QPainterPath circle;
  circle.addEllipse(QRectF(rect()));
  painter.setClipPath(circle);
  painter.drawPixmap(rect(), picture_);
}
