#pragma once

#include "common/theme_colors.h"

#include <QColor>
#include <QRgb>

// Colours and shared sizes of the settings dialog and the dialogs its tabs
// open. Colours come from the theme's set, resolved when a view is built.
namespace SettingStyle {

inline constexpr QRgb kAccent = FixedColors::kAccent;               // section bars, frames, radios
inline constexpr QRgb kSelectedTitle = FixedColors::kAccentBright;  // selected tab, ids
inline constexpr int kPageHeight = 346;
inline constexpr int kBarWidth = 4;
inline constexpr int kBarHeight = 14;
inline constexpr int kBarGap = 6;
inline constexpr int kTitleFontSize = 14;
inline constexpr int kTextFontSize = 14;
inline constexpr int kBoxRadius = 3;

struct Colors {
  QColor background;   // dialog and page background
  QColor selectedTab;  // background of the selected tab
  QColor line;         // dividers and tab edges
  QColor text;
  QColor hint;
  QColor boxBorder;
  QColor boxBackground;
  QColor buttonText;  // text on the accent

  static Colors current() {
    const ThemeColors& set = ThemeColors::current();
    return Colors{set.background, set.divider,   set.canvas,  set.textSettings,
                  set.textMuted,  set.boxBorder, set.surface, QColor::fromRgba(FixedColors::kTextOnAccent)};
  }
};

}  // namespace SettingStyle
