#pragma once

#include <QColor>

// The colours of the market list's views by role, resolved once per theme
// (the views keep one set and swap it when the theme changes, never per
// paint). Rise and fall are the same in both themes.
struct MarketColors {
  static constexpr QRgb kUp = 0xFFFB5B51;
  static constexpr QRgb kDown = 0xFF27BB81;
  static constexpr QRgb kBadge = 0xFFF4B019;
  static constexpr QRgb kBadgeText = 0xFFFFFFFF;

  QColor page;              // page and unselected row background
  QColor primaryText;       // cell texts without a rise or fall
  QColor secondaryText;     // column titles, unselected market titles
  QColor code;              // code and name texts
  QColor divider;           // dividers and unselected row borders
  QColor buttonRowDivider;  // under the market buttons
  QColor selectedButton;    // background of the chosen market button
  QColor strip;             // cells of the horizontal strip
  QColor thumb;             // the strip's scrollbar thumb
  QColor selectedRow;
  QColor selectedRowBorder;
  QColor dropDown;          // drop-down background
  QColor dropDownSelected;  // chosen drop-down entry
  QColor up = QColor::fromRgba(kUp);
  QColor down = QColor::fromRgba(kDown);

  // The set of the active theme.
  static MarketColors current();
  // The set of the dark or the light theme.
  static MarketColors of(bool dark);
};
