#pragma once

#include "pages/trade/pc/trade_options/widget/option_columns.h"
#include "services/bean/option/inquiry_info.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The columns of the inquiry list: enquiry rows (an arrow, then fixed widths
// and shares of the rest) and quote items (after a blank, equal shares),
// each at least as wide as its title and its widest expected value need, and
// the texts of their cells. Stateless.
namespace OptionQueryColumns {

inline constexpr int kRowHeight = 40;
inline constexpr int kArrowWidth = 30;
inline constexpr int kItemLeading = 20;
// The pixel size of the titles and cells, and the room beside their texts.
inline constexpr int kFontSize = 13;
inline constexpr int kCellPadding = 4;

using Column = OptionColumns::Column;

const QList<Column>& inquiryColumns();
const QList<Column>& itemColumns();
// The cells of an enquiry row, and of a quote item row after kItemLeading.
QList<QRect> inquiryCells(const QRect& row);
QList<QRect> itemCells(const QRect& row);
// What a row of the list needs: a narrower list scrolls sideways.
int leastRowWidth();

// Column indexes that act.
inline constexpr int kInquiryArrow = 0;
inline constexpr int kInquiryRemark = 9;
inline constexpr int kInquiryActions = 11;
inline constexpr int kItemAction = 7;

// "1,000万HKD": the notional in 万 with its currency.
QString principalText(const InquiryInfo& record);
// The shown texts of an enquiry (arrow and actions left empty) and of a quote item.
QStringList inquiryTexts(const InquiryInfo& inquiry);
QStringList itemTexts(const InquiryInfo& item);
// "是" / "否" / "" of a quote item.
QString getIsCanText(const InquiryInfo& item);
// Whether an enquiry offers "刷新".
bool offersRefresh(const InquiryInfo& inquiry);
// The two links of the actions cell: "重新询价" (share 3) and "刷新" (share 2).
QRect reEnquiryRect(const QRect& actions);
QRect refreshRect(const QRect& actions);

}  // namespace OptionQueryColumns
