/*
 * Holds the layout sizes as compile-time constants, so that painting and size hints work from the
 * same numbers.
 */
#pragma once

// Every size of the bank-card tab and its dialogs, in logical pixels.
namespace BankCardMetrics {

// Operation bar.
inline constexpr int kBarHeight = 46;
inline constexpr int kBarTrailing = 10;
inline constexpr int kBarGap = 20;
inline constexpr int kNotePx = 13;
inline constexpr int kRefreshWidth = 18;
inline constexpr int kButtonWidth = 60;
inline constexpr int kButtonHeight = 26;
inline constexpr int kButtonPx = 14;

// Card table.
inline constexpr int kTableMargin = 10;
// Also rounds the outer bottom corner of a selected last row, so the highlight follows the table's
// frame.
inline constexpr int kTableRadius = 8;
inline constexpr int kHeaderHeight = 32;
inline constexpr int kRowHeight = 32;
inline constexpr int kRowLeading = 20;
// Without the leading gap: the size hint of the number column is 20 + 500 = 520, that of the bank
// column 500.
inline constexpr int kNumberWidth = 500;
inline constexpr int kLogoSize = 16;
inline constexpr int kLogoRadius = 3;
// The bank's name starts 16 + 10 = 26 pixels after the left edge of its cell.
inline constexpr int kLogoGap = 10;
inline constexpr int kTablePx = 14;

// Dialogs.
inline constexpr int kDialogTop = 20;
inline constexpr int kRowGap = 14;
inline constexpr int kFieldPx = 14;
inline constexpr int kSubmitGap = 30;
inline constexpr int kSubmitWidth = 80;
inline constexpr int kSubmitHeight = 26;
inline constexpr int kSubmitRadius = 3;
inline constexpr int kDialogBottom = 20;

}  // namespace BankCardMetrics
