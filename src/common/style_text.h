#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QObject;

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

// For a widget whose design draws some texts smaller than the smallest size
// a text shrunk to fit takes (12 px), at sizes of their own, never shrunk: a
// chart's axis figures, a list's code line under a name. For a scroll area
// that paints its rows in its viewport, mark the scroll area. The gallery's
// check names such texts apart and fails any other text below 12 px.
void markSmallByDesign(QObject* widget);
bool isSmallByDesign(const QObject* widget);

}  // namespace StyleText
