#pragma once

// Every size of the mine page and its dialogs, in logical pixels.
namespace MineMetrics {

// Frame.
inline constexpr int kUpperRowHeight = 520;
inline constexpr int kOverviewWidth = 960;  // with the USD column
inline constexpr int kOverviewWidthNoUsd = 888;
// Where the window has no more room (English, whose navigation rail is wider,
// at 1024 px), the overview with the USD column gives way down to this.
inline constexpr int kOverviewLeastWidth = 940;
inline constexpr int kLine = 1;
inline constexpr int kTabWidth = 185;
inline constexpr int kTabHeight = 42;
inline constexpr int kTabFontPx = 14;
inline constexpr int kTabSelectedFontPx = 15;

// Account overview: header row.
inline constexpr int kHeaderHeight = 32;
inline constexpr int kHeaderLeading = 10;
inline constexpr int kTitleBarWidth = 4;
inline constexpr int kTitleBarHeight = 14;
inline constexpr int kTitleGap = 6;
inline constexpr int kTitlePx = 14;
inline constexpr int kRefreshWidth = 22;
inline constexpr int kHeaderTrailing = 10;
inline constexpr int kAfterHeaderGap = 8;

// User card without a trade account.
inline constexpr int kNoAccountWidth = 402;
inline constexpr int kNoAccountHeight = 118;
inline constexpr int kNoAccountMargin = 20;
inline constexpr int kNoAccountRowHeight = 82;
inline constexpr int kNoAccountLineHeight = kNoAccountHeight - kNoAccountRowHeight - 2;  // inside the border
inline constexpr int kNoAccountLeading = 19;
inline constexpr int kNoAccountLogo = 46;
inline constexpr int kNoAccountLogoGap = 14;
inline constexpr int kNoAccountTextPx = 14;
inline constexpr int kOpenAccountPx = 16;

// User card with a trade account.
inline constexpr int kCardMargin = 20;
inline constexpr int kCardPadding = 10;
inline constexpr int kCardRadius = 5;
inline constexpr int kCardLogo = 42;
inline constexpr int kCardLogoGap = 19;
inline constexpr int kNamePx = 16;
inline constexpr int kNameGap = 7;
inline constexpr int kGenderIcon = 18;
inline constexpr int kCardFieldGap = 20;
inline constexpr int kCardTextPx = 14;
inline constexpr int kCardLineGap = 7;
// The least width of a wallet cell; wider where a label and its figure need
// more (a ten-figure total), every cell as wide as the widest.
inline constexpr int kWalletCellWidth = 250;
inline constexpr int kWalletFigureGap = 6;  // after a cell's figure, before the next cell
inline constexpr int kWalletLineGap = 10;

// Currency columns.
inline constexpr int kColumnsTop = 20;
inline constexpr int kColumnsSide = 20;  // with the USD column
inline constexpr int kColumnsSideNoUsd = 40;
inline constexpr int kColumnTitlePx = 16;
inline constexpr int kColumnTitleGap = 15;
inline constexpr int kColumnBottom = 15;
// Two figures side by side never closer than this: a figure filling its
// cell ("1,274,259.99") 2 px from the next ("-547,400.00") read as one
// subtraction. The gap a label keeps from its value (TextFitting::kLabelGap).
inline constexpr int kCellGap = 6;
inline constexpr int kCellLabelPx = 14;
inline constexpr int kCellLabelGap = 10;
// Shrunk to fit down to TextFitting::kSmallestPx: a signed seven-figure
// amount ("+1,071,420.00") fits a third of a currency column only at 12 px.
inline constexpr int kCellValuePx = 16;

// Action row.
inline constexpr int kActionRowHeight = 46;
inline constexpr int kActionLeading = 20;
inline constexpr int kInfoIcon = 15;
inline constexpr int kInfoGap = 2;
inline constexpr int kLinkPx = 12;
inline constexpr int kRateIconWidth = 20;
inline constexpr int kButtonHeight = 26;
inline constexpr int kButtonsLeading = 10;
inline constexpr int kButtonGapWide = 15;
inline constexpr int kButtonGapNarrow = 10;
inline constexpr int kButtonsTrailing = 10;
inline constexpr int kRowEnd = 10;
inline constexpr int kDepositWidth = 60;
inline constexpr int kButtonWidth = 80;
inline constexpr int kExchangeWidthOther = 92;  // outside zh_CN: "Currency Exchange" is 87 wide at 12 px
inline constexpr int kButtonPx = 14;
inline constexpr int kButtonSmallPx = 12;  // exchange and transfer outside zh_CN

// Fund-field explanation.
inline constexpr int kFundWidth = 520;
inline constexpr int kFundPadding = 20;
inline constexpr int kFundRowGap = 10;
inline constexpr int kFundLabelWidth = 100;
// Outside zh_CN the explanations are longer: at 520 most took three lines and
// the dialog grew to 740, past a 700-high window.
inline constexpr int kFundWidthOther = 720;
inline constexpr int kFundLabelWidthOther = 140;
inline constexpr int kFundPx = 14;

// Today's rates.
inline constexpr int kRateWidth = 360;
inline constexpr int kRateWidthOther = 410;  // outside zh_CN: "USD/HKD Offering Exchange Rate" is 236 wide
inline constexpr int kRateSide = 40;
inline constexpr int kRateTop = 20;
inline constexpr int kRateRowGap = 12;
inline constexpr int kRateValueGap = 20;
inline constexpr int kRatePx = 14;
inline constexpr int kRateButtonGap = 30;
inline constexpr int kRateButtonWidth = 95;
inline constexpr int kRateButtonHeight = 32;
inline constexpr int kRateBottom = 30;

// Statements.
inline constexpr int kStatementWidth = 360;
inline constexpr int kStatementHeight = 480;
inline constexpr int kStatementSide = 20;
inline constexpr int kStatementGap = 20;
inline constexpr int kNoteWidth = 320;
inline constexpr int kNoteHeightChinese = 30;
inline constexpr int kNoteHeight = 50;
inline constexpr int kRangeLabelWidth = 90;
inline constexpr int kStatementDateWidth = 220;
inline constexpr int kBoxHeight = 26;
inline constexpr int kStatementListHeight = 320;
inline constexpr int kRowHeight = 32;
inline constexpr int kRowLeading = 10;
inline constexpr int kSendWidth = 50;
inline constexpr int kSendHeight = 24;

// Capital flow.
inline constexpr int kFlowHeight = 258;
inline constexpr int kFlowHeadHeight = 46;
inline constexpr int kFlowItemGap = 10;
inline constexpr int kFlowTypeGap = 30;
inline constexpr int kTypeBoxWidth = 200;
inline constexpr int kFlowDateWidth = 180;
inline constexpr int kQueryWidth = 50;
inline constexpr int kArrowWidth = 16;
inline constexpr int kBoxRadius = 2;
inline constexpr int kFlowMargin = 10;
inline constexpr int kTypeListHeight = 135;
inline constexpr int kTypeRowHeight = 30;
inline constexpr int kChoiceIcon = 16;
inline constexpr int kFlowPx = 14;

}  // namespace MineMetrics
