/*
 * Picks the light or dark table a subclass supplies and looks the key up there.
 */
#include "common/abs_theme_color_config.h"

#include "common/theme_utils.h"

QColor AbsThemeColorConfig::configColor(const QString& key) const { return configColor(key, ThemeUtils::isDark()); }

QColor AbsThemeColorConfig::configColor(const QString& key, bool dark) const {
  const QHash<QString, QRgb>& table = dark ? darkInfo() : lightInfo();
  // fromRgba keeps the alpha; QColor's QRgb constructor ignores it.
  return QColor::fromRgba(table.value(key, qRgba(0, 0, 0, 0xFF)));
}
