#pragma once

#include "common/fixed_colors.h"

#include <QRgb>

// Sizes and fixed colours of the order-entry controls (the rows of the buy
// and sell forms and of the quick order window), kept in one place.
namespace EntryMetrics {

// A labelled row: the gap before the label, the label box, the row height.
inline constexpr int kRowHeight = 26;
inline constexpr int kGap = 20;
inline constexpr int kLabelWidth = 80;
inline constexpr int kFontPx = 14;

// Outlined fields.
inline constexpr int kBorderWidth = 1;
inline constexpr int kFocusedRadius = 4;
inline constexpr QRgb kFocusedBorder = FixedColors::kInputFocusedBorder;
inline constexpr int kPriceFieldWidth = 160;
inline constexpr int kQuantityFieldWidth = 200;
inline constexpr int kMaxFieldCharacters = 20;

// The minus and plus buttons at the ends of a number field.
inline constexpr int kStepBox = 30;
inline constexpr int kStepIcon = 20;
inline constexpr qreal kStepStroke = 1.5;

// The security field, its code at the right end and its suggestion card.
inline constexpr int kSearchFieldWidth = 200;
inline constexpr int kSuffixWidth = 70;
inline constexpr int kSuffixMargin = 5;
inline constexpr int kCardHeight = 278;
inline constexpr int kCardRadius = 2;
inline constexpr int kCardElevation = 4;
inline constexpr int kSearchPauseMs = 500;

// The order book.
inline constexpr int kBookWidth = 260;
inline constexpr int kBookRowHeight = 30;
inline constexpr int kBookDivider = 1;
inline constexpr int kBookLabelShares = 1;
inline constexpr int kBookPriceShares = 2;
inline constexpr int kBookQuantityShares = 2;
inline constexpr int kBookPadding = 10;
inline constexpr QRgb kLimitUp = FixedColors::kRise;
inline constexpr QRgb kLimitDown = FixedColors::kSellAction;

// The fraction row.
inline constexpr QRgb kFractionActive = FixedColors::kAccent;

// The time row.
inline constexpr int kTimeBoxWidth = 87;
inline constexpr int kTimeDashWidth = 20;
inline constexpr int kTimeDashLength = 8;
inline constexpr int kTimeTextInset = 6;

// The choice pop-up.
inline constexpr int kChoiceRowHeight = 30;
inline constexpr int kChoiceFontPx = 12;
inline constexpr int kChoiceInset = 10;
inline constexpr int kChoiceScrollBar = 4;

// The QFII notice.
inline constexpr int kNoticeFontPx = 12;
inline constexpr int kNoticeMaxLines = 3;
inline constexpr int kNoticePadding = 8;
inline constexpr int kNoticeRadius = 4;

}  // namespace EntryMetrics
