/*
 * Builds a style sheet string from a struct of colours and sizes, touching no widget: the caller
 * applies the result. Each builder writes the block for the normal state first, then appends a
 * block per further state (hover, disabled, checked) for what the struct gives. The filled and
 * outlined looks share one helper for radius, font size and padding.
 */
#include "widgets/style/button_styles.h"

#include "common/style_text.h"

using StyleText::color;

namespace {

// Declarations for the inside of a block the caller has opened and will close. Each starts with a
// space so it can follow the previous semicolon: radius 4, font 13 and padding "0 10px" give "
// border-radius: 4px; font-size: 13px; padding: 0 10px;".
QString buttonSizeRules(int radius, const std::optional<int>& fontPixels, const QString& padding) {
  QString out = QStringLiteral(" border-radius: %1px;").arg(radius);
  if (fontPixels) out += QStringLiteral(" font-size: %1px;").arg(*fontPixels);
  if (!padding.isEmpty()) out += QStringLiteral(" padding: %1;").arg(padding);
  return out;
}

}  // namespace

QString ButtonStyles::filled(const Filled& look) {
  const QString border = look.border ? QStringLiteral("1px solid %1").arg(color(*look.border)) : QStringLiteral("none");
  QString out = QStringLiteral("QPushButton { background: %1; color: %2; border: %3;")
                    .arg(color(look.ground), color(look.text), border) +
                buttonSizeRules(look.radius, look.fontPixels, look.padding) +
                (look.bold ? QStringLiteral(" font-weight: bold; }") : QStringLiteral(" }"));
  if (look.hoverGround) out += QStringLiteral(" QPushButton:hover { background: %1; }").arg(color(*look.hoverGround));
  // One block serves both disabled colours, opened when either is given; the one left out keeps
  // its value from the normal block.
  if (look.disabledGround || look.disabledText) {
    out += QStringLiteral(" QPushButton:disabled {");
    if (look.disabledGround) out += QStringLiteral(" background: %1;").arg(color(*look.disabledGround));
    if (look.disabledText) out += QStringLiteral(" color: %1;").arg(color(*look.disabledText));
    out += QStringLiteral(" }");
  }
  return out;
}

QString ButtonStyles::outlined(const Outlined& look) {
  // Without a border colour of its own the frame takes the text's colour.
  QString out = QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;")
                    .arg(color(look.color), color(look.border.value_or(look.color))) +
                buttonSizeRules(look.radius, look.fontPixels, look.padding) + QStringLiteral(" }");
  if (look.disabled)
    out += QStringLiteral(" QPushButton:disabled { color: %1; border-color: %1; }").arg(color(*look.disabled));
  return out;
}

QString ButtonStyles::checkBox(const CheckBox& look) {
  return QStringLiteral(
             "QToolButton { border: 1px solid %1; border-radius: %2px; background: %3; }"
             "QToolButton:checked { background: %4; }")
      .arg(color(look.border))
      .arg(look.radius)
      .arg(color(look.ground), color(look.checkedGround));
}

// Both strings go in through one arg call, so a percent sign in `extraRules` is not taken for a
// placeholder.
QString ButtonStyles::bare(const char* widgetClass, const QString& extraRules) {
  return QStringLiteral("%1 { border: none; background: transparent;%2 }")
      .arg(QLatin1String(widgetClass), extraRules.isEmpty() ? QString() : QLatin1Char(' ') + extraRules);
}
