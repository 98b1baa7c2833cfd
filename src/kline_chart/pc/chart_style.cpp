/*
 * Fills one ChartStyle for each theme and hands out shared references to them. Colours from
 * QDColorConfig follow the theme, while those from jw_chart_config and FixedColors are the same in
 * both. The two objects last until the program ends, so widgets may keep a pointer, but they must
 * ask current again after a theme change.
 */
#include "kline_chart/pc/chart_style.h"

#include "common/fixed_colors.h"
#include "common/qd_color_config.h"
#include "common/style_text.h"
#include "common/theme_utils.h"
#include "kline_chart/jw_chart_config.h"

namespace {

constexpr int kMarkFontSize = 10;

ChartStyle buildStyle(bool dark) {
  namespace cfg = jw_chart_config;
  const QDColorConfig colors(dark);
  ChartStyle style;
  style.rise = QColor::fromRgba(cfg::upColor);
  style.fall = QColor::fromRgba(cfg::dnColor);
  style.flat = QColor::fromRgba(cfg::pColor);
  style.gridLine = colors.COLOR_292D32_EEF1F3;
  style.text = colors.HASH_COLOR_C5CDD8_555555;
  style.crosshair = colors.COLOR_FFFFFF_67737D;
  style.infoBackground = colors.COLOR_2A2E34_F7F9FB;
  style.crossDot = QColor::fromRgba(cfg::dotColor);
  style.markFill = QColor::fromRgba(cfg::timePriceMarkColor);
  style.markText = QColor::fromRgba(cfg::timePriceTextColor);
  style.line1 = QColor::fromRgba(cfg::kValue1Color);
  style.line2 = QColor::fromRgba(cfg::kValue2Color);
  style.line3 = QColor::fromRgba(cfg::kValue3Color);
  style.zeroLine = QColor::fromRgba(FixedColors::kZeroLine);
  style.priceLine = colors.COLOR_D4E8FF_212326;
  style.averageLine = colors.COLOR_FFB535_F4B019;
  style.minuteRsiLine = QColor::fromRgba(cfg::rsiColor);
  style.legendPrice = QColor::fromRgba(FixedColors::kLegendPrice);
  style.legendAverage = QColor::fromRgba(FixedColors::kLegendAverage);
  style.legendChange = QColor::fromRgba(FixedColors::kLegendChange);
  style.legendChangePercent = QColor::fromRgba(FixedColors::kLegendChangePercent);
  style.legendVolume = QColor::fromRgba(cfg::upColor);
  style.legendAmount = QColor::fromRgba(FixedColors::kLegendAmount);
  style.legendFont = StyleText::pixelFont(cfg::topFontSize);
  style.axisFont = StyleText::pixelFont(cfg::rightFontSize);
  style.timeFont = StyleText::pixelFont(cfg::timeFontSize);
  style.markFont = StyleText::pixelFont(kMarkFontSize);
  // Metrics are taken from the finished fonts, so a font has to be set before this point;
  // otherwise widths would be measured for the default font.
  style.legendMetrics = QFontMetricsF(style.legendFont);
  style.axisMetrics = QFontMetricsF(style.axisFont);
  style.timeMetrics = QFontMetricsF(style.timeFont);
  style.markMetrics = QFontMetricsF(style.markFont);
  return style;
}

}  // namespace

// The match is on the exact colour value, alpha included, and any value other than the two falls
// back to flat. The reference is to a member of this style.
const QColor& ChartStyle::trend(QRgb candleRuleColor) const {
  if (candleRuleColor == jw_chart_config::upColor) return rise;
  if (candleRuleColor == jw_chart_config::dnColor) return fall;
  return flat;
}

const ChartStyle& ChartStyle::forTheme(bool dark) {
  // Built on first use, after the theme tables are loaded.
  static const ChartStyle darkStyle = buildStyle(true);
  // The first call builds both styles, whichever is asked for. Font metrics need a running
  // QGuiApplication, so that call must not come from static initialisation.
  static const ChartStyle lightStyle = buildStyle(false);
  return dark ? darkStyle : lightStyle;
}

// The theme is read on each call, so a held reference does not switch by itself.
const ChartStyle& ChartStyle::current() { return forTheme(ThemeUtils::isDark()); }
