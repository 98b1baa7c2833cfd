#pragma once

#include "widgets/style/text_fitting.h"

// Every size of the financing views, in logical pixels.
namespace FinanceMetrics {

// Records tab.
inline constexpr int kTabHeight = 258;
inline constexpr int kBarHeight = 46;
inline constexpr int kBarGap = 10;       // between items and after the last
inline constexpr int kBarLeadGap = 200;  // before the refresh icon when buttons show
inline constexpr int kRefreshWidth = 18;
inline constexpr int kNotePx = 12;
inline constexpr int kButtonMinWidth = 65;
inline constexpr int kButtonHeight = 34;
inline constexpr int kButtonRadius = 4;
inline constexpr int kButtonPx = 13;
inline constexpr int kButtonPadding = 10;  // each side of a button label
inline constexpr int kTableInset = 10;
inline constexpr int kHeaderHeight = 32;
inline constexpr int kRowHeight = 32;
inline constexpr int kRowIndent = 10;
// After a title's or a cell's text: the gap a text keeps from the next
// column's ("Pending review" 5 px from its date read as one).
inline constexpr int kCellTrailing = TextFitting::kLabelGap;
inline constexpr int kTablePx = 14;

}  // namespace FinanceMetrics

namespace FinanceMetrics {

// Dialogs.
inline constexpr int kDialogWidth = 390;
inline constexpr int kDialogPx = 14;
inline constexpr int kDialogSide = 20;
inline constexpr int kLetterWidthOther = 445;  // outside zh_CN: the title is 375 wide at 16 px

// Early termination application.
inline constexpr int kOverApplyHeight = 344;
inline constexpr double kOverApplyLineZh = 1.7;
inline constexpr double kOverApplyLineOther = 1.0;
inline constexpr int kFigureLabelParts = 4;
inline constexpr int kFigureValueParts = 5;
inline constexpr int kFigureGap = 8;
inline constexpr int kEstimateIndentZh = 90;
inline constexpr int kEstimateIndentOther = 20;
inline constexpr int kTwoButtonWidth = 100;
inline constexpr int kTwoButtonHeight = 32;
inline constexpr int kTwoButtonGap = 20;
inline constexpr int kDialogBottom = 20;

// Letters and signing.
inline constexpr double kLetterLine = 1.8;
inline constexpr int kLetterGap = 10;
inline constexpr int kCheckSize = 16;
inline constexpr int kCheckGap = 6;
inline constexpr int kSignButtonWidthZh = 100;
inline constexpr int kSignButtonWidthOther = 140;
inline constexpr int kSignButtonHeight = 32;

}  // namespace FinanceMetrics

namespace FinanceMetrics {

// Pop-up lists.
inline constexpr int kPopRowHeight = 30;
inline constexpr int kPopIndent = 10;
inline constexpr int kFieldHeight = 26;  // the lists open this far below a field's top

// Ratio change.
inline constexpr int kChangeHeight = 330;
inline constexpr int kChangeInset = 10;
inline constexpr int kChangeRowIndent = 10;
inline constexpr int kChangeValueGap = 12;
inline constexpr int kChangeGapAfterFirst = 14;
inline constexpr int kChangeGapAfterSecond = 12;
inline constexpr int kChangeGapAfterThird = 7;
inline constexpr int kChangeFieldZh = 220;
inline constexpr int kChangeFieldOther = 200;
inline constexpr int kChangeFieldRightInset = 6;
inline constexpr int kChangeArrow = 16;
inline constexpr int kChangeListRows = 6;
inline constexpr int kChangeListTextTop = 5;
inline constexpr double kChangeNoteLine = 1.6;
inline constexpr int kChangeNoteTop = 15;
inline constexpr int kChangeNoteRight = 20;
inline constexpr int kChangeNoteBottom = 30;
inline constexpr int kSubmitWidth = 80;
inline constexpr int kSubmitHeight = 30;
inline constexpr double kBackupsLine = 1.8;
inline constexpr int kBackupsTop = 15;
inline constexpr int kBackupsQuestionGap = 5;

// Expiry choice.
inline constexpr int kExpireHeight = 330;
inline constexpr int kExpireConfirmWidth = 85;
inline constexpr int kExpireExplainLeft = 42;
inline constexpr int kExpireExplainRight = 17;
inline constexpr int kExpireRadioLeft = 6;
inline constexpr int kExpireFirstTop = 12;
inline constexpr int kExpireSecondTop = 10;
inline constexpr int kExpireBottom = 30;

// Expiry reminder.
inline constexpr int kRemindWidth = 350;
inline constexpr int kRemindHeight = 186;
inline constexpr int kRemindInset = 20;
inline constexpr int kRemindButtonWidth = 80;
inline constexpr int kRemindButtonHeight = 26;
inline constexpr int kRemindButtonGap = 16;
inline constexpr int kRemindBottom = 10;

}  // namespace FinanceMetrics

namespace FinanceMetrics {

// Application panel.
inline constexpr int kApplyTitleHeight = 32;
inline constexpr int kApplyTitleGap = 5;
inline constexpr int kApplyBarWidth = 4;
inline constexpr int kApplyBarHeight = 14;
inline constexpr int kApplyTitlePx = 13;
inline constexpr int kApplyFormTop = 30;
inline constexpr int kApplyLeadUsd = 20;
inline constexpr int kApplyLeadNoUsd = 30;
inline constexpr int kApplyLabelWidth = 106;  // 100 for the text, the rest clear of the value
inline constexpr int kApplyLabelPx = 13;
inline constexpr int kApplyGapNarrow = 12;  // after the first two rows
inline constexpr int kApplyGapWide = 20;
inline constexpr int kApplyPopupUsd = 200;
inline constexpr int kApplyPopupNoUsd = 240;
inline constexpr int kApplyNoteUsd = 310;
inline constexpr int kApplyNoteNoUsd = 340;
inline constexpr int kApplyButtonLead = 120;
// The least width of the panel: a row's lead, label and field (with the overview
// and the body's scroll bar it fits a 1366-px window).
inline constexpr int kApplyMinWidthUsd = kApplyLeadUsd + kApplyLabelWidth + kApplyPopupUsd;
inline constexpr int kApplyMinWidthNoUsd = kApplyLeadNoUsd + kApplyLabelWidth + kApplyPopupNoUsd;
inline constexpr int kApplyButtonWidth = 160;
inline constexpr int kApplyButtonHeight = 32;
inline constexpr int kApplyListRows = 8;
inline constexpr int kApplyFieldRightInset = 5;

}  // namespace FinanceMetrics
