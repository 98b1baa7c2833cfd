#pragma once

#include "common/abs_theme_color_config.h"

// The desktop's colour source: the tables pcLightColor and pcDarkColor.
class QDThemeColor : public AbsThemeColorConfig {
 public:
  // Created on first use.
  static const QDThemeColor& instance();

  const QHash<QString, QRgb>& lightInfo() const override;
  const QHash<QString, QRgb>& darkInfo() const override;
};
