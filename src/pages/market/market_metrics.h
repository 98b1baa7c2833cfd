#pragma once

#include "pages/market/market_state.h"

#include <QPoint>
#include <QRect>

// Sizes of the market list's views, kept together; derived sizes are
// computed from the others.
namespace MarketMetrics {

// Market buttons.
inline constexpr int kButtonWidth = 150;
inline constexpr int kButtonHeight = 32;
inline constexpr int kButtonIconWidth = 15;
inline constexpr int kDivider = 1;

// Header and cells.
inline constexpr int kHeaderHeight = 36;
inline constexpr int kHeaderFontSize = 14;
inline constexpr int kCellFontSize = 14;
inline constexpr int kCellInset = 14;
inline constexpr int kCellHeight = 36;
inline constexpr double kRowBorder = 0.4;
inline constexpr double kRowPitch = MarketState::kRowPitch;
static_assert(kCellHeight + 2 * kRowBorder == kRowPitch);
// Rows kept laid out beyond each edge of the view.
inline constexpr int kCacheExtent = 100;

// Name cell and the pool badge.
inline constexpr int kNameMaxWidth = 98;
inline constexpr int kPoolNameMaxWidth = 79;
inline constexpr int kBadgeGap = 5;
inline constexpr int kBadgeSize = 14;
inline constexpr int kBadgeFontSize = 10;
inline constexpr int kBadgeRadius = 2;

// Horizontal strip and its thumb.
inline constexpr int kStripHeight = 13;
inline constexpr int kThumbThickness = 12;
inline constexpr int kThumbRadius = 10;

// Drop-down under market button `index`.
inline constexpr int kDropDownLeftZh = 51;
inline constexpr int kDropDownLeftOther = 66;
inline constexpr int kDropDownStep = 151;
inline constexpr int kDropDownTop = 72;
inline constexpr int kDropDownWidth = 150;
inline constexpr int kDropDownRowHeight = 30;

// Where the drop-down of button `index` with `entries` entries opens, in
// window coordinates.
inline QRect dropDownRect(int index, int entries, bool chineseLocale) {
  const int left = (chineseLocale ? kDropDownLeftZh : kDropDownLeftOther) + kDropDownStep * index;
  return QRect(left, kDropDownTop, kDropDownWidth, kDropDownRowHeight * entries);
}

// The scroll-to-selected animation.
inline constexpr int kScrollMs = 200;

}  // namespace MarketMetrics
