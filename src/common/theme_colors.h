#pragma once

#include "common/fixed_colors.h"
#include "common/qd_color_config.h"

#include <QColor>

// The colour set of the desktop views, named for the role each colour plays,
// laid over the colour tables' keys (QDColorConfig) and the fixed colours.
// One set per theme, built on first use and never rebuilt; current() answers
// the set of the theme in force and swaps to the other set when the theme
// changes (ThemeUtils::changeTheme, before EventNight fires), so a paint
// path reads it without looking anything up. Views read current() when they
// paint or restyle.
//
// GUI thread only. New roles are added here, each over one key of the tables.
struct ThemeColors {
  // Every key of the tables, for a view that needs one no role names yet.
  QDColorConfig keys;

  // Grounds.
  QColor background;              // pages, dialogs, list rows, cards
  QColor surface;                 // title bars, fields, pop-up lists, boxes
  QColor canvas;                  // behind the panes; a focused field
  QColor windowBar;               // the strip of the window buttons
  QColor rowSelected;             // the chosen row, an unread badge
  QColor tabSelected;             // the chosen market tab; the rule under the market tabs
  QColor quoteRowSelected;        // the chosen row of a quote list
  QColor quoteRowSelectedBorder;  // its borders
  QColor menuSelected;            // the chosen entry of a drop-down list
  QColor scrollTrack;             // a quote list's horizontal strip
  QColor scrollThumb;             // its thumb
  QColor toast;                   // toast ground

  // Text and icons.
  QColor textPrimary;
  QColor textSecondary;    // times, previews
  QColor textMuted;        // hints, empty boxes
  QColor textFaint;        // the least important line of a row
  QColor textColumnTitle;  // column titles, unchosen market tabs
  QColor quoteName;        // codes and names of securities in quote lists
  QColor quoteUnchanged;   // a side list's price and change that did not move
  QColor textSettings;     // text of the settings tabs
  QColor iconSecondary;    // close crosses, order-book labels

  // Lines.
  QColor divider;      // separators, rules, a hovered row
  QColor outline;      // button outlines
  QColor boxBorder;    // settings input boxes
  QColor inputBorder;  // input fields; the secondary dialog button
  QColor rowBorder;    // borders between the rows of a quote list

  // Accent and prices.
  QColor accent;  // follows the theme
  QColor rise = QColor::fromRgba(FixedColors::kRise);
  QColor fall = QColor::fromRgba(FixedColors::kFall);
  QColor flat = QColor::fromRgba(FixedColors::kFlat);
  QColor crosshairDot = QColor::fromRgba(FixedColors::kNotificationDot);
  QColor crosshairLabel = QColor::fromRgba(FixedColors::kCrosshairLabelBox);

  // The set of the theme in force.
  static const ThemeColors& current();
  // The set of one theme, whatever is in force.
  static const ThemeColors& of(bool dark);

 private:
  explicit ThemeColors(bool dark);
};
