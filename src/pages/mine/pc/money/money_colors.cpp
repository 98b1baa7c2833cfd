/*
 * Builds the money dialogs' colours once for each theme and returns the set matching the theme in
 * force. Keys of the theme's table fill the grounds, borders and ordinary text; FixedColors fills
 * the others, alike in both sets.
 */
#include "pages/mine/pc/money/money_colors.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"

namespace {

MoneyColors moneyColorsOf(bool dark) {
  const QDColorConfig& keys = ThemeColors::of(dark).keys;
  MoneyColors c;
  c.background = keys.COLOR_1E1F22_FFFFFF;
  c.label = keys.HASH_COLOR_C5CDD8_555555;
  c.text = keys.HASH_COLOR_FFFFFF_222222;
  c.hint = keys.HASH_COLOR_67737D_A5ADB5;
  c.border = keys.HASH_COLOR_4F535A_B9B9B9;
  c.divider = keys.HASH_COLOR_2A2E34_EEF1F3;
  c.popup = keys.COLOR_2A2E34_F7F9FB;
  c.noticeGround = keys.HASH_COLOR_292623_FDF8F2;
  c.cancelGround = keys.HASH_COLOR_34393F_AAADB3;
  c.submitGround = keys.HASH_COLOR_F4B019_F2BE49;
  // fromRgba keeps the alpha of the constant, which the QColor(QRgb) constructor would drop.
  c.noticeText = QColor::fromRgba(FixedColors::kNoticeText);
  c.cancelText = QColor::fromRgba(FixedColors::kUpdateTitle);
  c.submitText = QColor::fromRgba(FixedColors::kTextOnAccent);
  c.emptyValue = QColor::fromRgba(FixedColors::kEmptyValue);
  c.note = QColor::fromRgba(FixedColors::kReadBadgeText);
  c.highlight = QColor::fromRgba(FixedColors::kAccentBright);
  c.warning = QColor::fromRgba(FixedColors::kDanger);
  return c;
}

}  // namespace

const MoneyColors& MoneyColors::current() {
  static const MoneyColors dark = moneyColorsOf(true);
  static const MoneyColors light = moneyColorsOf(false);
  // Compares addresses, so ThemeColors::current() must return a reference to one of the objects
  // that of() returns, not a copy.
  return &ThemeColors::current() == &ThemeColors::of(true) ? dark : light;
}
