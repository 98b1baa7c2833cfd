/*
 * Connects the lookup inherited from AbsThemeColorConfig to the two shared colour tables, handing
 * them out without copying.
 */
#include "common/qd_theme_color.h"

#include "common/pc_theme_colors.h"

const QDThemeColor& QDThemeColor::instance() {
  static const QDThemeColor color;
  return color;
}

const QHash<QString, QRgb>& QDThemeColor::lightInfo() const { return pcLightColor(); }

const QHash<QString, QRgb>& QDThemeColor::darkInfo() const { return pcDarkColor(); }
