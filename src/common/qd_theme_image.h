#pragma once

#include <QString>

// Paths of themed pictures: callers name a picture without suffix or
// extension; the light theme uses the variant with "_light".
class QDThemeImage {
 public:
  static const QDThemeImage& instance();

  // "assets/pc/images/<name>[_light].png", or with `customerConfig` the
  // brand's folder "assets/pc/<customerID>/<name>[_light].png".
  QString configImage(const QString& name, bool customerConfig = false) const;
};
