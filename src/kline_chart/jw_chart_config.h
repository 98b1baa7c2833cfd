#pragma once

#include "common/fixed_colors.h"

#include <QRgb>

// Constants shared by every chart painter (colours as ARGB).
namespace jw_chart_config {

inline constexpr QRgb upColor = FixedColors::kRise;                 // rising candles and volume bars
inline constexpr QRgb dnColor = FixedColors::kFall;                 // falling candles and volume bars
inline constexpr QRgb pColor = FixedColors::kFlat;                  // flat candles
inline constexpr QRgb kValue1Color = FixedColors::kIndicatorLine1;  // lines of a three-line set
inline constexpr QRgb kValue2Color = FixedColors::kIndicatorLine2;
inline constexpr QRgb kValue3Color = FixedColors::kIndicatorLine3;
inline constexpr QRgb dotColor = FixedColors::kNotificationDot;               // cross-hair dot on the price
inline constexpr QRgb timePriceMarkColor = FixedColors::kCrosshairLabelBox;   // box behind cross-hair labels
inline constexpr QRgb timePriceTextColor = FixedColors::kCrosshairLabelText;  // text in that box
inline constexpr QRgb rsiColor = FixedColors::kMinuteRsiLine;                 // minute RSI(7) line

inline constexpr int topFontSize = 12;    // legend line above each panel
inline constexpr int leftFontSize = 14;   // left axis labels
inline constexpr int rightFontSize = 14;  // right axis labels
inline constexpr int timeFontSize = 14;   // time labels under a panel

}  // namespace jw_chart_config
