/*
 * Fills the three button colours by key from the shared colour source, once, while the object is
 * being constructed.
 */
#include "common/qd_app_color_config.h"

#include "common/qd_theme_color.h"

QDAppColorConfig::QDAppColorConfig()
    : COLOR_F3DAA4(QDThemeColor::instance().configColor(QStringLiteral("COLOR_F3DAA4"))),
      BG_COLOR6(QDThemeColor::instance().configColor(QStringLiteral("BG_COLOR6"))),
      BG_COLOR11(QDThemeColor::instance().configColor(QStringLiteral("BG_COLOR11"))) {}
