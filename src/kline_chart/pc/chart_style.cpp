#include "kline_chart/pc/chart_style.h"

#include "common/qd_color_config.h"
#include "common/theme_utils.h"
#include "kline_chart/jw_chart_config.h"

namespace {

// Fixed colours of the time-sharing legends and the MACD zero line; the rest
// come from the chart configuration or the theme.
constexpr QRgb kLegendPrice = 0xFFB6D1FF;
constexpr QRgb kLegendAverage = 0xFFFFB535;
constexpr QRgb kLegendChange = 0xFFD257FF;
constexpr QRgb kLegendChangePercent = 0xFFFF67B3;
constexpr QRgb kLegendAmount = 0xFF00BD9A;
constexpr QRgb kZeroLine = 0x8A000000;

constexpr int kMarkFontSize = 10;

QFont pixelFont(int size) {
  QFont font;
  font.setPixelSize(size);
  return font;
}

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
  style.zeroLine = QColor::fromRgba(kZeroLine);
  style.priceLine = colors.COLOR_D4E8FF_212326;
  style.averageLine = colors.COLOR_FFB535_F4B019;
  style.minuteRsiLine = QColor::fromRgba(cfg::rsiColor);
  style.legendPrice = QColor::fromRgba(kLegendPrice);
  style.legendAverage = QColor::fromRgba(kLegendAverage);
  style.legendChange = QColor::fromRgba(kLegendChange);
  style.legendChangePercent = QColor::fromRgba(kLegendChangePercent);
  style.legendVolume = QColor::fromRgba(cfg::upColor);
  style.legendAmount = QColor::fromRgba(kLegendAmount);
  style.legendFont = pixelFont(cfg::topFontSize);
  style.axisFont = pixelFont(cfg::rightFontSize);
  style.timeFont = pixelFont(cfg::timeFontSize);
  style.markFont = pixelFont(kMarkFontSize);
  style.legendMetrics = QFontMetricsF(style.legendFont);
  style.axisMetrics = QFontMetricsF(style.axisFont);
  style.timeMetrics = QFontMetricsF(style.timeFont);
  style.markMetrics = QFontMetricsF(style.markFont);
  return style;
}

}  // namespace

const QColor& ChartStyle::trend(QRgb candleRuleColor) const {
  if (candleRuleColor == jw_chart_config::upColor) return rise;
  if (candleRuleColor == jw_chart_config::dnColor) return fall;
  return flat;
}

const ChartStyle& ChartStyle::forTheme(bool dark) {
  // Built on first use, after the theme tables are loaded.
  static const ChartStyle darkStyle = buildStyle(true);
  static const ChartStyle lightStyle = buildStyle(false);
  return dark ? darkStyle : lightStyle;
}

const ChartStyle& ChartStyle::current() { return forTheme(ThemeUtils::isDark()); }
