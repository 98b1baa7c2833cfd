/*
 * Maps palette entries of QDColorConfig to the roles the market views paint with. Both factories
 * share one mapping and differ only in the palette passed in; up and down are not assigned and
 * keep their defaults.
 */
#include "pages/market/market_colors.h"

#include "common/qd_color_config.h"

namespace {

MarketColors marketColorsFrom(const QDColorConfig& c) {
  MarketColors m;
  m.page = c.COLOR_1E1F22_FFFFFF;
  m.primaryText = c.COLOR_FFFFFF_2222222;
  m.secondaryText = c.HASH_COLOR_C5CDD8_555555;
  m.code = c.HASH_COLOR_FCBD31_DD8A06;
  m.divider = c.COLOR_292D32_EEF1F3;
  m.buttonRowDivider = c.COLOR_111111_EEF1F3;
  // Shares its palette entry with buttonRowDivider, so both look the same.
  m.selectedButton = c.COLOR_111111_EEF1F3;
  m.strip = c.COLOR_111111_F1F3F4;
  m.thumb = c.COLOR_2A2E34_DDE1E6;
  m.selectedRow = c.COLOR_283139_EFF6FC;
  m.selectedRowBorder = c.COLOR_3D5573_CFE3EB;
  m.dropDown = c.COLOR_2A2E34_F7F9FB;
  m.dropDownSelected = c.COLOR_393F48_E3EDF5;
  return m;
}

}  // namespace

MarketColors MarketColors::current() { return marketColorsFrom(QDColorConfig()); }
MarketColors MarketColors::of(bool dark) { return marketColorsFrom(QDColorConfig(dark)); }
