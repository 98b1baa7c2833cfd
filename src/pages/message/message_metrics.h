/*
 * Holds the numbers, colours and picture paths that the message centre's layout, painting and tap
 * handling share. Some values are computed from others and some repeat a sum written out by hand,
 * so changing one of the latter means checking its partners. The helpers at the end pick a text
 * key or a picture.
 */
#pragma once

#include "common/fixed_colors.h"
#include "common/qd_theme_image.h"

#include <QRgb>
#include <QString>

// Sizes, fixed colours and pictures of the message centre's views, kept
// together so that the views hold no loose numbers.
namespace MessageMetrics {

// Action bar.
inline constexpr int kBarHeight = 46;
inline constexpr int kBarLeading = 10;
inline constexpr int kBarTrailing = 10;
inline constexpr int kTickSize = 15;
inline constexpr int kTickGap = 8;
inline constexpr int kBarGap = 10;
inline constexpr int kBarFontSize = 14;
inline constexpr int kMarkReadWidth = 100;
inline constexpr int kDeleteWidth = 80;
inline constexpr QRgb kMarkReadFrame = FixedColors::kAccentBright;
inline constexpr QRgb kDeleteFrame = FixedColors::kDanger;
inline constexpr int kSeparator = 1;

// Filter box and its list.
inline constexpr int kFilterWidth = 100;
inline constexpr int kFilterHeight = 26;
inline constexpr int kFilterRadius = 2;
inline constexpr int kFilterInset = 10;
inline constexpr int kArrowWidth = 16;
inline constexpr int kPopWidth = 100;
// Three rows of kPopRowHeight, 3 * 30 = 90; a further filter needs this,
// MessageChoosePopPage::kRows and filterKey changed together.
inline constexpr int kPopHeight = 90;
// Equals kPopWidth plus kBarTrailing, 100 + 10: in a window 1280 wide the list starts at 1170 and
// ends 10 pixels before the right edge.
inline constexpr int kPopRightInset = 110;  // x = window width − this
inline constexpr int kPopTop = 80;
inline constexpr int kPopRowHeight = 30;
inline constexpr int kPopRowInset = 10;
inline constexpr int kPopFontSize = 14;
inline constexpr int kChoiceSize = 16;

// Rows.
inline constexpr int kRowTop = 15;
// Also moves the border between ticking and opening a notice, which lies at 15 + 24 = 39 from the
// row's top.
inline constexpr int kHeaderHeight = 24;
inline constexpr int kHeaderLeading = 10;
inline constexpr int kTitleGap = 10;
inline constexpr int kTitleFontSize = 16;
inline constexpr int kBadgeGap = 13;
inline constexpr int kBadgeFontSize = 12;
inline constexpr int kBadgePadX = 3;
inline constexpr int kBadgePadY = 1;
inline constexpr QRgb kReadBadgeText = FixedColors::kReadBadgeText;
inline constexpr int kBodyInset = 34;
inline constexpr int kPreviewGap = 6;
inline constexpr int kBodyFontSize = 14;
inline constexpr int kBodyLineHeight = 20;
inline constexpr int kPreviewLines = 2;
inline constexpr int kTimeGap = 6;
inline constexpr int kRowBottom = 15;
// Everything above this, from the row's top, is the header line.
inline constexpr int kHeaderBottom = kRowTop + kHeaderHeight;
// 39 + 6 + 2 * 20 + 6 + 20 + 15 + 1 = 127. One height has to fit all rows, because the list view
// is set to uniform item sizes.
inline constexpr int kRowHeight = kHeaderBottom + kPreviewGap + kPreviewLines * kBodyLineHeight + kTimeGap +
                                  kBodyLineHeight + kRowBottom + kSeparator;

// Detail dialog.
inline constexpr int kDetailWidth = 732;
inline constexpr int kDetailHeight = 700;
inline constexpr int kDetailTitleInsetX = 60;
inline constexpr int kDetailTitleInsetY = 20;
inline constexpr int kDetailTitleFontSize = 18;
inline constexpr int kDetailTitleLines = 2;
inline constexpr int kDetailTimeFontSize = 14;
inline constexpr int kDetailRuleInsetX = 10;
inline constexpr int kDetailRuleInsetY = 18;
inline constexpr int kDetailBodyInsetX = 30;
inline constexpr int kDetailBodyBottom = 18;

// The text key of a filter: 0 all, 1 read, 2 unread.
inline QString filterKey(int index) {
  // The index is also the row in the filter list and the state sent with the query, so the order
  // matters beyond the texts. Other values fall back to all.
  switch (index) {
    case 1: return QStringLiteral("已读");
    case 2: return QStringLiteral("未读");
    default: return QStringLiteral("全部");
  }
}

// Pictures.
inline QString tickImage(bool ticked) {
  // Only the ticked picture comes from the theme; the unticked one is a fixed asset.
  return ticked ? QDThemeImage::instance().configImage(QStringLiteral("message_select"))
                : QStringLiteral("assets/pc/images/message_normal.png");
}
inline QString choiceImage() { return QStringLiteral("assets/pc/images/list_icon_choice.png"); }
inline QString arrowImage(bool up) {
  return up ? QStringLiteral("assets/pc/images/quotationlist_icon_retract.png")
            : QStringLiteral("assets/pc/images/quotationlist_icon_dropdown.png");
}

}  // namespace MessageMetrics
