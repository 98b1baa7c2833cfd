#pragma once

#include <QtGlobal>

// Sizes shared by the trade page's panes.
namespace TradePageMetrics {

inline constexpr qreal kThinRule = 0.4;  // under title rows and the chart head
inline constexpr int kLeading = 15;      // left inset of title rows
inline constexpr int kTitleBarWidth = 4;
inline constexpr int kTitleBarHeight = 14;

}  // namespace TradePageMetrics
