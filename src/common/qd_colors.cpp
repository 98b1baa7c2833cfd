/*
 * Supplies the shared input-field borders as function statics and turns a border into style sheet
 * text.
 */
#include "common/qd_colors.h"

#include "common/theme_colors.h"

QString InputBorder::styleSheet() const {
  // HexRgb drops the alpha: colour 0x80102030 with the default sizes gives "border: 1px solid
  // #102030; border-radius: 2px;".
  return QStringLiteral("border: %1px solid %2; border-radius: %3px;")
      .arg(width)
      .arg(color.name(QColor::HexRgb))
      .arg(radius);
}

const InputBorder& QDColors::inputDisableBorder() {
  static const InputBorder border{QColor::fromRgba(FixedColors::kInputDisabledBorder)};
  return border;
}

const InputBorder& QDColors::inputNormalBorder() {
  static const InputBorder border{ThemeColors::current().inputBorder};
  return border;
}

const InputBorder& QDColors::inputFocusedBorder() {
  static const InputBorder border{QColor::fromRgba(FixedColors::kInputFocusedBorder)};
  return border;
}
