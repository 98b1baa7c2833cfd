/*
 * Builds one palette per theme from the colour tables and picks the one in force. Both are built
 * on the first call of current and kept, so a theme switch only changes which one is returned.
 * Code that holds on to the reference keeps the old theme's colours and must ask again after a
 * switch.
 */
#include "pages/mine/pc/account/bank_card/bank_card_colors.h"

#include "common/fixed_colors.h"
#include "common/qd_colors.h"
#include "common/theme_colors.h"

namespace {

BankCardColors bankCardColorsOf(bool dark) {
  const QDColorConfig& keys = ThemeColors::of(dark).keys;
  const auto fixed = [](QRgb rgba) { return QColor::fromRgba(rgba); };
  BankCardColors c;
  c.background = keys.COLOR_1E1F22_FFFFFF;
  c.panel = keys.COLOR_2A2E34_F7F9FB;
  c.border = keys.HASH_COLOR_34393F_AAADB3;
  c.text = keys.COLOR_EEEEEE_222222;
  c.secondary = keys.HASH_COLOR_C5CDD8_555555;
  c.rowSelected = keys.COLOR_393F48_E3EDF5;
  c.amber = keys.HASH_COLOR_FCBD31_DD8A06;
  c.fieldBorder = keys.HASH_COLOR_34393F_AAADB3;
  c.disabledBorder = keys.COLOR_2A2E34_DDE1E6;
  c.hint = keys.COLOR_67737D_ADB5BE;
  c.input = keys.COLOR_EEEEEE_222222;
  c.add = fixed(FixedColors::kLink);
  c.remove = fixed(FixedColors::kDanger);
  c.focused = fixed(FixedColors::kInputFocusedBorder);
  c.submit = fixed(FixedColors::kAccentBright);
  c.onSubmit = fixed(FixedColors::kTextOnBrightAccent);
  return c;
}

}  // namespace

// Sets the alpha instead of scaling it: an opaque and a half-transparent colour both end at 0.35.
QColor BankCardColors::dimmed(const QColor& color) {
  QColor out = color;
  out.setAlphaF(0.35);
  return out;
}

const BankCardColors& BankCardColors::current() {
  static const BankCardColors dark = bankCardColorsOf(true);
  static const BankCardColors light = bankCardColorsOf(false);
  // The theme is told by address, not by content, which relies on ThemeColors handing out the same
  // object for a theme each time.
  return &ThemeColors::current() == &ThemeColors::of(true) ? dark : light;
}
