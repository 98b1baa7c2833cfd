/*
 * Fills the two colour sets from the fixed colours. Neither sets backgroundNormal, which therefore
 * keeps its transparent default.
 */
#include "widgets/window/window_button_colors.h"

#include "common/fixed_colors.h"
namespace {

constexpr QRgb kIcon = FixedColors::kWindowIcon;
constexpr QRgb kHoverBackground = FixedColors::kWindowHoverBackground;
constexpr QRgb kCloseBackground = FixedColors::kWindowCloseBackground;
constexpr QRgb kCloseIconHover = FixedColors::kWindowCloseIconHover;

}  // namespace

WindowButtonColors WindowButtonColors::buttonColors() {
  WindowButtonColors colors;
  // fromRgba keeps the alpha of the value; QColor's plain QRgb constructor would drop it.
  colors.iconNormal = colors.iconMouseOver = colors.iconMouseDown = QColor::fromRgba(kIcon);
  colors.backgroundMouseOver = colors.backgroundMouseDown = QColor::fromRgba(kHoverBackground);
  return colors;
}

WindowButtonColors WindowButtonColors::closeButtonColors() {
  WindowButtonColors colors;
  // The pressed icon goes back to the normal colour, while the background stays as under the
  // mouse.
  colors.iconNormal = colors.iconMouseDown = QColor::fromRgba(kIcon);
  colors.iconMouseOver = QColor::fromRgba(kCloseIconHover);
  colors.backgroundMouseOver = colors.backgroundMouseDown = QColor::fromRgba(kCloseBackground);
  return colors;
}
