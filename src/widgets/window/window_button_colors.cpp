#include "widgets/window/window_button_colors.h"

namespace {

constexpr QRgb kIcon = 0xFF9E9E9E;
constexpr QRgb kHoverBackground = 0xFF424242;
constexpr QRgb kCloseBackground = 0xFFB71C1C;
constexpr QRgb kCloseIconHover = 0xFFFFFFFF;

}  // namespace

WindowButtonColors WindowButtonColors::buttonColors() {
  WindowButtonColors colors;
  colors.iconNormal = colors.iconMouseOver = colors.iconMouseDown = QColor::fromRgba(kIcon);
  colors.backgroundMouseOver = colors.backgroundMouseDown = QColor::fromRgba(kHoverBackground);
  return colors;
}

WindowButtonColors WindowButtonColors::closeButtonColors() {
  WindowButtonColors colors;
  colors.iconNormal = colors.iconMouseDown = QColor::fromRgba(kIcon);
  colors.iconMouseOver = QColor::fromRgba(kCloseIconHover);
  colors.backgroundMouseOver = colors.backgroundMouseDown = QColor::fromRgba(kCloseBackground);
  return colors;
}
