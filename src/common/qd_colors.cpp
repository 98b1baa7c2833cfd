#include "common/qd_colors.h"

#include "common/qd_color_config.h"

QString InputBorder::styleSheet() const {
  return QStringLiteral("border: %1px solid %2; border-radius: %3px;")
      .arg(width)
      .arg(color.name(QColor::HexRgb))
      .arg(radius);
}

const InputBorder& QDColors::inputDisableBorder() {
  static const InputBorder border{QColor::fromRgba(0xFF323436)};
  return border;
}

const InputBorder& QDColors::inputNormalBorder() {
  static const InputBorder border{QDColorConfig().HASH_COLOR_4F535A_B9B9B9};
  return border;
}

const InputBorder& QDColors::inputFocusedBorder() {
  static const InputBorder border{QColor::fromRgba(0xFFC29B46)};
  return border;
}
