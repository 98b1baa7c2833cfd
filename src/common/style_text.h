#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The small pieces every view's look is written with, so that no view keeps
// its own colour-to-text or font helper.
namespace StyleText {

// A colour as style-sheet text: "#rrggbb" when opaque, "#aarrggbb" otherwise.
inline QString color(const QColor& color) {
  return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}
inline QString color(QRgb rgba) { return color(QColor::fromRgba(rgba)); }

// `base` (the application font unless given) at `pixels` pixels.
inline QFont pixelFont(int pixels, bool bold = false, QFont base = QFont()) {
  base.setPixelSize(pixels);
  base.setBold(bold);
  return base;
}

}  // namespace StyleText
