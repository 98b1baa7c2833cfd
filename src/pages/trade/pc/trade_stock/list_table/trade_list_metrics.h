#pragma once

#include "common/qd_theme_image.h"
#include "widgets/style/text_fitting.h"

#include <QString>

// Sizes and pictures of the trade page's list tables (positions, open
// orders), kept together so that the views hold no loose numbers.
namespace TradeListMetrics {

// Top bar.
inline constexpr int kBarHeight = 46;
inline constexpr int kBarLeading = 10;
inline constexpr int kBarGap = 12;
inline constexpr int kRadioTextGap = 6;    // radio to its title
inline constexpr int kRadioTrailing = 10;  // after the title
inline constexpr int kRefreshWidth = 18;
inline constexpr int kButtonHeight = 26;
inline constexpr int kButtonPadding = 12;
inline constexpr int kButtonFontSize = 13;

// Table.
inline constexpr int kRowHeight = 32;
// The rows a table keeps in view below its titles.
inline constexpr int kLeastRows = 3;
inline constexpr int kHeaderHeight = 40;
inline constexpr int kCellInset = 8;
inline constexpr int kFontSize = 13;
inline constexpr int kMinFontSize = TextFitting::kSmallestPx;  // shrink-to-fit stops here
inline constexpr int kSortMark = 12;
inline constexpr int kSortMarkGap = 2;
inline constexpr int kCheckBox = 15;
inline constexpr int kCheckColumnWidth = 40;
inline constexpr int kScrollMs = 200;

// Column widths of the positions table, which scrolls sideways when the
// page is narrower (in column order; the operator column last).
inline constexpr int kPositionColumnWidths[] = {110, 80, 70, 60, 90, 100, 100, 110, 110, 90, 90, 120, 100, 100};

// Column widths of the open-orders table, which scrolls sideways.
inline constexpr int kOrderColumnWidth = 110;
inline constexpr int kOrderTimeColumnWidth = 160;

inline const QString kSortDefault = QStringLiteral("assets/pc/images/trade_icon_sort_default.png");
inline const QString kSortFirst = QStringLiteral("assets/pc/images/trade_icon_sort_down.png");
inline const QString kSortSecond = QStringLiteral("assets/pc/images/trade_icon_sort_up.png");
inline const QString kRefresh = QStringLiteral("assets/pc/images/list_icon_refresh.png");
inline const QString kRefreshHover = QStringLiteral("assets/pc/images/list_icon_refresh_hover.png");
// Check boxes, as the message centre draws them: the ticked one follows the theme.
inline QString checkImage(bool checked) {
  return checked ? QDThemeImage::instance().configImage(QStringLiteral("message_select"))
                 : QStringLiteral("assets/pc/images/message_normal.png");
}

}  // namespace TradeListMetrics
