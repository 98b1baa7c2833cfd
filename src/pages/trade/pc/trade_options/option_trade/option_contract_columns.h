#pragma once

#include "services/bean/option/options_position_info.h"

#include <QList>
#include <QRect>
#include <QString>

class QFontMetrics;

// The columns of the contract tables (options and receipts) and the texts of
// their cells. Stateless.
namespace OptionContractColumns {

enum ColumnIndex {
  kContractNo,
  kDirection,
  kStructure,
  kAccountCurrency,
  kCommodity,
  kCode,
  kPrincipal,
  kCanNominal,
  kOpenPrice,
  kPrice,
  kTradeDate,
  kTimeLimit,
  kCanNominalDate,
  kDueDate,
  kStatus,
  kProfit,
  kActions,
  kCount
};

struct Column {
  const char* titleKey;
  int width;
  // Outside zh_CN, where the English title needs more (0: `width`).
  int widthOther = 0;
};
// The column's width in the current language.
int widthOf(const Column& column);

// A table's columns: titles and widths, the text of a cell, the links
// column and the live-price column (-1: none). The third column shows
// `structStr` in every set.
struct ColumnSet {
  QList<Column> columns;
  QString (*cell)(const OptionsPositionInfo& contract, int column);
  int actions;
  int price;
};
// The positions' seventeen columns (below).
const ColumnSet& positionColumns();

// What differs between the tables: the third column's title ("结构" for
// options, "保证金" for receipts, both showing `structStr`), whether an
// exercisable contract offers "行权", and the columns (the terminated lists
// have their own).
struct Options {
  QString structureTitleKey = QStringLiteral("结构");
  bool exerciseLink = true;
  const ColumnSet* set = &positionColumns();
};

inline constexpr int kRowHeight = 32;
inline constexpr int kHeaderPaddingV = 8;
inline constexpr int kPadding = 5;
inline constexpr int kFontSize = 14;
inline constexpr int kLinkGap = 10;

const QList<Column>& columns();
// The sum of the widths and the padding: the width of the scrolled strip.
int tableWidth();
QString titleKey(int column, const Options& options);
// The text of a cell ("" for the actions cell).
QString cellText(const OptionsPositionInfo& contract, int column);
// "--" at status 1 or 6, else `ykmoney` (0 when absent) with 2 decimals.
QString getPL(const OptionsPositionInfo& contract);
// Whether the row offers "行权".
bool offersExercise(const OptionsPositionInfo& contract, const Options& options);
// The two links of an actions cell, centred together.
QRect detailRect(const QRect& cell, const QFontMetrics& metrics, bool withExercise);
QRect exerciseRect(const QRect& cell, const QFontMetrics& metrics);

}  // namespace OptionContractColumns
