#pragma once

#include <QRgb>

// Constants shared by every chart painter (colours as ARGB).
namespace jw_chart_config {

inline constexpr QRgb upColor = 0xFFFB5B51;     // rising candles and volume bars
inline constexpr QRgb dnColor = 0xFF27BB81;     // falling candles and volume bars
inline constexpr QRgb pColor = 0xFFD8DDE8;      // flat candles
inline constexpr QRgb kValue1Color = 0xFF795548;  // lines of a three-line set
inline constexpr QRgb kValue2Color = 0xFF2196F3;
inline constexpr QRgb kValue3Color = 0xFF9C27B0;
inline constexpr QRgb dotColor = 0xFFF44336;            // cross-hair dot on the price
inline constexpr QRgb timePriceMarkColor = 0xFF2196F3;  // box behind cross-hair labels
inline constexpr QRgb timePriceTextColor = 0xFFFFFFFF;  // text in that box
inline constexpr QRgb rsiColor = 0xFFFF798B;            // minute RSI(7) line

inline constexpr int topFontSize = 12;    // legend line above each panel
inline constexpr int leftFontSize = 14;   // left axis labels
inline constexpr int rightFontSize = 14;  // right axis labels
inline constexpr int timeFontSize = 14;   // time labels under a panel

}  // namespace jw_chart_config
