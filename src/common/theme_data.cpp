/*
 * Describes a theme as a brightness flag plus shared defaults and derives the palette and toggle
 * style from it. Colours are looked up for the object's own flag, not the active theme, so either
 * theme's palette can be built at any time.
 */
#include "common/theme_data.h"

#include "common/qd_theme_color.h"

namespace {

QColor themed(const char* key, bool dark) {
  return QDThemeColor::instance().configColor(QString::fromLatin1(key), dark);
}

}  // namespace

ThemeData ThemeData::light() {
  ThemeData data;
  data.dark = false;
  return data;
}

// The member defaults already describe the dark theme; changing the default of `dark` would change
// this result.
ThemeData ThemeData::darkTheme() { return ThemeData{}; }

QPalette ThemeData::palette() const {
  // Window and text follow the colour tables' page background and main text.
  const QColor window = themed("COLOR_1E1F22_FFFFFF", dark);
  const QColor text = themed("COLOR_FFFFFF_2222222", dark);
  const QColor base = themed("COLOR_2A2E34_F7F9FB", dark);
  const QColor muted = themed("COLOR_67737D_ADB5BE", dark);
  QPalette palette(window);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, base);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::PlaceholderText, muted);
  palette.setColor(QPalette::Highlight, QColor::fromRgba(FixedColors::kAccent));
  palette.setColor(QPalette::HighlightedText, text);
  // setColor() without a group writes all colour groups, so these Disabled overrides must follow
  // the general text colours above or they would be overwritten.
  palette.setColor(QPalette::Disabled, QPalette::Text, muted);
  palette.setColor(QPalette::Disabled, QPalette::WindowText, muted);
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, muted);
  return palette;
}

QString ThemeData::styleSheet() const {
  const QString color = unselectedToggle.name(QColor::HexRgb);
  return QStringLiteral("QCheckBox::indicator:unchecked, QRadioButton::indicator:unchecked { border: 1px solid %1; }")
      .arg(color);
}
