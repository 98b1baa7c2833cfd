#include "pages/mine/pc/finance/finance_colors.h"

#include "common/fixed_colors.h"
#include "common/theme_colors.h"

namespace {

// Design colours of the financing views that no theme changes.
constexpr QRgb kStatusToSign = 0xFFF77D3E;
constexpr QRgb kActionBorder = 0xFF1E6FAF;
constexpr QRgb kActionDisabled = 0xFF284B66;
constexpr QRgb kCheckClear = 0xFF7F8D9B;
constexpr QRgb kApplyDisabled = 0xFF7D6837;
constexpr QRgb kNeverRemind = 0xFF34393F;

FinanceColors financeColorsOf(bool dark) {
  const QDColorConfig& keys = ThemeColors::of(dark).keys;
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
  c.statusToSign = fixed(kStatusToSign);
  c.note = fixed(FixedColors::kReadBadgeText);
  c.buttonBorder = fixed(kActionBorder);
  c.buttonLabel = fixed(FixedColors::kLink);
  c.buttonDisabled = fixed(kActionDisabled);
  c.accent = fixed(FixedColors::kAccent);
  c.checkClear = fixed(kCheckClear);
  c.onAccent = fixed(FixedColors::kTextOnAccent);
  c.applyDisabled = fixed(kApplyDisabled);
  c.neverRemind = fixed(kNeverRemind);
  c.chevron = fixed(FixedColors::kUpdateLaterBackground);
  c.white = fixed(FixedColors::kUpdateTitle);
  return c;
}

}  // namespace

const FinanceColors& FinanceColors::current() {
  static const FinanceColors dark = financeColorsOf(true);
  static const FinanceColors light = financeColorsOf(false);
  return &ThemeColors::current() == &ThemeColors::of(true) ? dark : light;
}
