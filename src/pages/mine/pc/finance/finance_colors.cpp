/*
 * Fills one palette per theme, taking some roles from that theme's colour table and the others
 * from constants shared by both. current() picks between the two finished palettes on each call,
 * so a theme switch changes which one is returned and never the contents of either.
 */
#include "pages/mine/pc/finance/finance_colors.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"

namespace {

FinanceColors financeColorsOf(bool dark) {
  const QDColorConfig& keys = ThemeColors::of(dark).keys;
  // fromRgba keeps the alpha of the constant, which the QColor constructor taking a QRgb would
  // drop.
  const auto fixed = [](QRgb rgba) { return QColor::fromRgba(rgba); };
  FinanceColors c;
  c.background = keys.COLOR_1E1F22_FFFFFF;
  c.line = keys.COLOR_292D32_EEF1F3;
  c.text = keys.COLOR_EEEEEE_222222;
  c.label = keys.HASH_COLOR_C5CDD8_555555;
  c.rowSelected = keys.COLOR_283139_EFF6FC;
  c.divider = keys.HASH_COLOR_2A2E34_EEF1F3;
  c.popup = keys.COLOR_2A2E34_F7F9FB;
  c.boxBorder = keys.HASH_COLOR_4F535A_B9B9B9;
  c.hint = keys.HASH_COLOR_67737D_A5ADB5;
  c.strongText = keys.HASH_COLOR_FFFFFF_222222;
  c.link = keys.HASH_COLOR_FCBD31_DD8A06;
  c.cancelGround = keys.HASH_COLOR_34393F_AAADB3;
  c.confirmGround = keys.HASH_COLOR_F4B019_F2BE49;
  c.statusEffect = fixed(FixedColors::kLink);
  c.statusRefused = fixed(FixedColors::kDanger);
  c.statusPending = fixed(FixedColors::kAccentBright);
  c.statusToSign = fixed(FixedColors::kCaution);
  c.note = fixed(FixedColors::kReadBadgeText);
  c.buttonBorder = fixed(FixedColors::kLinkBorder);
  c.buttonLabel = fixed(FixedColors::kLink);
  c.buttonDisabled = fixed(FixedColors::kLinkDisabled);
  c.accent = fixed(FixedColors::kAccent);
  c.checkClear = fixed(FixedColors::kCheckClear);
  c.onAccent = fixed(FixedColors::kTextOnAccent);
  c.applyDisabled = fixed(FixedColors::kApplyDisabled);
  c.neverRemind = fixed(FixedColors::kNeverRemind);
  c.chevron = fixed(FixedColors::kUpdateLaterBackground);
  c.white = fixed(FixedColors::kUpdateTitle);
  return c;
}

}  // namespace

const FinanceColors& FinanceColors::current() {
  // Both palettes are built on the first call and stay in place, so a returned reference remains
  // valid but keeps to its theme after a switch.
  static const FinanceColors dark = financeColorsOf(true);
  static const FinanceColors light = financeColorsOf(false);
  // Compares addresses, not colours: the dark palette is chosen when the theme in force is the
  // very object that of(true) returns.
  return &ThemeColors::current() == &ThemeColors::of(true) ? dark : light;
}
