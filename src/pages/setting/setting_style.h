#pragma once

#include "common/qd_color_config.h"

#include <QColor>
#include <QRgb>

// Colours and shared sizes of the settings dialog and the dialogs its tabs
// open. Colours come from the theme's set, resolved when a view is built.
namespace SettingStyle {

inline constexpr QRgb kAccent = 0xFFF4B019;        // section bars, frames, radios
inline constexpr QRgb kSelectedTitle = 0xFFFCBD31;  // selected tab, ids
inline constexpr int kPageHeight = 346;
inline constexpr int kBarWidth = 4;
inline constexpr int kBarHeight = 14;
inline constexpr int kBarGap = 6;
inline constexpr int kTitleFontSize = 14;
inline constexpr int kTextFontSize = 14;
inline constexpr int kBoxRadius = 3;

struct Colors {
  QColor background;      // dialog and page background
  QColor selectedTab;     // background of the selected tab
  QColor line;            // dividers and tab edges
  QColor text;
  QColor hint;
  QColor boxBorder;
  QColor boxBackground;
  QColor buttonText;      // text on the accent

  static Colors current() {
    const QDColorConfig set;
    return Colors{set.COLOR_1E1F22_FFFFFF, set.COLOR_2A2E34_EAEEF0, set.COLOR_111111_EAEEF0, set.COLOR_EEEEEE_222222,
                  set.COLOR_67737D_ADB5BE, set.HASH_COLOR_34393F_AAADB3, set.COLOR_2A2E34_F7F9FB, QColor(0xFF222222)};
  }
};

}  // namespace SettingStyle
