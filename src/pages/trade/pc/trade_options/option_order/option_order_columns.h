#pragma once

#include "pages/trade/pc/trade_options/widget/option_columns.h"
#include "services/bean/option/underlying_order_info.h"
#include "widgets/style/text_fitting.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

// The columns of the option order list (fixed widths and shares of the rest,
// each at least as wide as its title and its widest expected value need) and
// the texts of their cells. Stateless.
namespace OptionOrderColumns {

using Column = OptionColumns::Column;

inline constexpr int kRowHeight = 40;
inline constexpr int kPadding = 10;
inline constexpr int kLinkGap = 10;
inline constexpr int kActions = 11;
// The cells' pixel size.
inline constexpr int kCellFontSize = 14;
// The room on either side of a cell's text: two cells' texts keep the gap a
// text keeps from the next ("Trading account" 4 px from "Underlying").
inline constexpr int kCellPadding = TextFitting::kLabelGap / 2;

const QList<Column>& columns();
// The cells of a row (or of the header), inside its padding.
QList<QRect> cellRects(const QRect& row);
// What a row needs, its padding included: a narrower list scrolls sideways.
int leastRowWidth();
// A cell's text room.
QRect cellBox(const QRect& cell);

// An amount with `decimals` and " " + currency; "--" when empty or zero
// after rounding.
QString amount(const QString& text, const QString& cny, int decimals);
// The twelve cells' texts (the actions cell empty).
QStringList cellTexts(const UnderlyingOrderInfo& order);
// "建仓" for an open order, else "行权" (translated).
QString orderTypeText(std::optional<qint64> orderType);

// The titles' and the links' pixel size: 14 in zh_CN, else 12.
int titleFontSize();
// The links of the actions cell, centred: "详情", and "撤销" when changeable.
QRect detailRect(const QRect& actions, const QFont& font, bool changeable);
QRect revokeRect(const QRect& actions, const QFont& font);

}  // namespace OptionOrderColumns
