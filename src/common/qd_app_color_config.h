#pragma once

#include <QColor>

// The small colour set of the app-style buttons. Its keys are in neither
// table, so every member is opaque black in both themes.
class QDAppColorConfig {
 public:
  QDAppColorConfig();

  QColor COLOR_F3DAA4;
  QColor BG_COLOR6;
  QColor BG_COLOR11;
};
