/*
 * Supplies the contract tables with column widths, title keys, cell texts and the link rectangles
 * of the actions cell. A column is known by its position, so the list in columns(), the
 * ColumnIndex values and the switch in cellText must keep the same order. Widths depend on the
 * language at the time of the call, so callers should ask again after it changes.
 */
#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"

#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

#include <QFontMetrics>

namespace OptionContractColumns {

// The status column holds "Under review - Exercise" whole in the cells' 14-px
// font. Outside zh_CN the titles are longer than their Chinese columns (the
// table scrolls sideways anyway): "Exercisable Notional Amount" is 203 wide,
// "Trading account currency" 152 at its 12 px.
const QList<Column>& columns() {
  // A third number is the width outside zh_CN; without one the width is the same everywhere. "方向"
  // takes 60 or 80, "期限" always 60.
  static const QList<Column> list{
      {"合约编号", 80, 110},  {"方向", 60, 80},      {"结构", 60, 80},  {"交易账户币种", 100, 170},
      {"标的名称", 100, 140}, {"标的代码", 80, 130}, {"名义本金", 160}, {"可行权名义本金", 160, 220},
      {"期初价", 140},        {"现价2", 100, 110},   {"交易日", 100},   {"期限", 60},
      {"可行权日", 100, 110}, {"到期日", 100, 130},  {"状态", 190},     {"盈亏", 160},
      {"操作", 120}};
  return list;
}

int widthOf(const Column& column) {
  return column.widthOther > 0 && !Texts::isChineseLocale() ? column.widthOther : column.width;
}

int tableWidth() {
  // Starts with the padding of both sides, 10 in all. The columns add 1870 in zh_CN, making 1880,
  // and 2210 elsewhere, making 2220.
  int sum = 2 * kPadding;
  for (const Column& c : columns()) sum += widthOf(c);
  return sum;
}

QString titleKey(int column, const Options& options) {
  if (column == kStructure) return options.structureTitleKey;
  // A column past the end yields a default Column with a null key, hence an empty title.
  return QString::fromUtf8(options.set->columns.value(column).titleKey);
}

namespace {

QString amountWith(const QString& amount, const QString& currency) { return amount + u' ' + currency; }

}  // namespace

QString getPL(const OptionsPositionInfo& c) {
  // An absent status becomes -1, which matches neither case below, so the amount is shown.
  const qint64 status = c.status ? qint64(*c.status) : -1;
  if (status == 1 || status == 6) return QStringLiteral("--");
  return QDUtils::formatMoney(c.ykmoney.isEmpty() ? QStringLiteral("0") : c.ykmoney, 2);
}

QString cellText(const OptionsPositionInfo& c, int column) {
  switch (column) {
    case kContractNo: return c.contractNo;
    case kDirection: return Texts::serverWord(c.buySelldirection);
    case kStructure: return c.structStr;
    case kAccountCurrency: return c.accountCurrency;
    case kCommodity: return c.commodity;
    case kCode: return c.code;
    case kPrincipal:
      return amountWith(QDUtils::formatMoney(c.principal.isEmpty() ? QStringLiteral("0") : c.principal, 0),
                        c.principalCny);
    case kCanNominal:
      // Unlike the principal above, which shows an empty amount as 0, a missing exercisable amount
      // shows as "--".
      if (c.canNominalPrincipal.isEmpty()) return QStringLiteral("--");
      return amountWith(QDUtils::formatMoney(c.canNominalPrincipal, 0), c.principalCny);
    case kOpenPrice: return amountWith(QDUtils::formatMoney(c.openPrice.value_or(0), 4), c.cny);
    case kPrice: return amountWith(QDUtils::formatMoney(c.price.value_or(0), 2), c.cny);
    case kTradeDate: return c.tradeDate;
    case kTimeLimit: return c.timeLimit;
    case kCanNominalDate: return c.canNominalDate;
    case kDueDate: return c.dueDate;
    case kStatus: return Texts::serverWord(c.statusStr);
    case kProfit: return getPL(c);
    default: return QString();
  }
}

const ColumnSet& positionColumns() {
  static const ColumnSet set{columns(), [](const OptionsPositionInfo& c, int column) { return cellText(c, column); },
                             kActions, kPrice};
  return set;
}

bool offersExercise(const OptionsPositionInfo& contract, const Options& options) {
  return options.exerciseLink && contract.canExercise();
}

// withExercise must match what offersExercise says for the row, since the second link shifts this
// one left. With both texts 28 wide in a cell from x 0, 120 wide, the centre is 59, the pair takes
// 66, and "详情" starts at 59 - 33 = 26.
QRect detailRect(const QRect& cell, const QFontMetrics& metrics, bool withExercise) {
  const int detail = metrics.horizontalAdvance(Texts::tr(QStringLiteral("详情")));
  const int exercise = withExercise ? kLinkGap + metrics.horizontalAdvance(Texts::tr(QStringLiteral("行权"))) : 0;
  const int left = cell.center().x() - (detail + exercise) / 2;
  return QRect(left, cell.top(), detail, cell.height());
}

QRect exerciseRect(const QRect& cell, const QFontMetrics& metrics) {
  const QRect detail = detailRect(cell, metrics, true);
  const int width = metrics.horizontalAdvance(Texts::tr(QStringLiteral("行权")));
  // QRect::right() is the last pixel inside, hence the 1: "详情" from 26 to 53 puts "行权" at 64.
  return QRect(detail.right() + 1 + kLinkGap, cell.top(), width, cell.height());
}

}  // namespace OptionContractColumns
