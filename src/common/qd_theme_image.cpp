/*
 * Builds picture paths from the theme and the brand at each call, so a path kept across a theme
 * change still names the old variant.
 */
#include "common/qd_theme_image.h"

#include "common/theme_utils.h"
#include "customers/customer_config_manager.h"

const QDThemeImage& QDThemeImage::instance() {
  static const QDThemeImage image;
  return image;
}

QString QDThemeImage::configImage(const QString& name, bool customerConfig) const {
  const QString themed = ThemeUtils::isDark() ? name : name + QStringLiteral("_light");
  const QString folder =
      customerConfig ? CustomerConfigManager::customerConfig().pictureFolder() : QStringLiteral("assets/pc/images/");
  return folder + themed + QStringLiteral(".png");
}
