/*
 * Builds one complete colour set per theme on first use and then hands out references to them,
 * choosing by the theme in force at each call. Theme-following fields come from the key table of
 * that theme; the rest come from FixedColors and are equal in both sets.
 */
#include "pages/mine/pc/mine_colors.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"

namespace {

MineColors colorsOf(bool dark) {
  const QDColorConfig& keys = ThemeColors::of(dark).keys;
  const auto fixed = [](QRgb rgba) { return QColor::fromRgba(rgba); };
  // A field not assigned below would stay an invalid QColor, so each new member of the struct
  // needs its line here.
  MineColors c;
  c.background = keys.COLOR_1E1F22_FFFFFF;
  c.divider = keys.COLOR_111111_EEF1F3;
  c.text = keys.COLOR_EEEEEE_222222;
  c.label = keys.HASH_COLOR_C5CDD8_555555;
  c.highlight = keys.HASH_COLOR_FCBD31_DD8A06;
  c.highlightMuted = keys.HASH_COLOR_5C5034_EDD5A1;
  c.tabSelected = keys.COLOR_2A2E34_F1F6FB;
  c.primary = keys.HASH_COLOR_F4B019_F2BE49;
  c.boxBorder = keys.HASH_COLOR_34393F_AAADB3;
  c.rowChosen = keys.COLOR_393F48_E3EDF5;
  c.gain = fixed(FixedColors::kRise);
  c.overviewLoss = fixed(FixedColors::kAccountLoss);
  c.flowLoss = fixed(FixedColors::kFall);
  c.statusIncoming = fixed(FixedColors::kLink);
  c.statusRefused = fixed(FixedColors::kDanger);
  c.statusPending = fixed(FixedColors::kAccentBright);
  c.link = fixed(FixedColors::kLink);
  c.titleBar = fixed(FixedColors::kAccentBright);
  c.openAccount = fixed(FixedColors::kAccent);
  c.noAccountText = fixed(FixedColors::kInviteText);
  c.noAccountBorder = fixed(FixedColors::kInviteBorder);
  c.notLoggedIn = fixed(FixedColors::kEmptyResultText);
  c.sendText = fixed(FixedColors::kAccentBright);
  c.onPrimary = fixed(FixedColors::kTextOnAccent);
  return c;
}

}  // namespace

const MineColors& MineColors::current() {
  static const MineColors dark = colorsOf(true);
  static const MineColors light = colorsOf(false);
  // The theme is told by address, not by value: this relies on ThemeColors::of(true) returning the
  // same object each time.
  return &ThemeColors::current() == &ThemeColors::of(true) ? dark : light;
}
