/*
 * Turns one inventory row into pixels: finds its drawing, prepares a canvas and lets the drawing
 * paint in logical units.
 */
#include "picture_assets/picture_painter.h"

#include "picture_assets/brand_pictures.h"
#include "picture_assets/line_icons.h"

namespace picture_assets {

QImage paintPicture(const Entry& entry) {
  const QString drawing = QString::fromLatin1(entry.drawing);
  line_icons::Drawing draw = line_icons::find(drawing);
  // Line icons win when both sets know the name.
  if (!draw) draw = brand_pictures::find(drawing);
  if (!draw) return {};
  QImage image(entry.width * entry.scale, entry.height * entry.scale, QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds uninitialised pixels, so clear it before anything blends.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.scale(entry.scale, entry.scale);
  draw(painter, QSizeF(entry.width, entry.height), inkFor(entry.tone, entry.state));
  painter.end();
  return image;
}

}  // namespace picture_assets
