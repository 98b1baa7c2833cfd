#pragma once

#include "common/fixed_colors.h"

#include <QColor>
#include <QPalette>
#include <QString>

// The application-wide look of one theme. Both themes share the font family
// and the colour of unselected check boxes and radio buttons; they differ in
// brightness only.
struct ThemeData {
  bool dark = true;
  QString fontFamily = QStringLiteral("Black");
  QColor unselectedToggle = QColor::fromRgba(FixedColors::kCheckClear);

  static ThemeData light();
  static ThemeData darkTheme();

  // The palette of this brightness.
  QPalette palette() const;
  // Style sheet of check boxes and radio buttons: the unselected toggle colour.
  QString styleSheet() const;
};
