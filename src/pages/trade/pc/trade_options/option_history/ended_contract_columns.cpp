/*
 * Describes the table of ended contracts: set() gives the titles and widths, cellText() turns a
 * contract and a column index into the text of a cell, and options() bundles the set with the
 * structure column's title for the table that shows it. The indexes of ColumnIndex tie the parts
 * together.
 */
#include "pages/trade/pc/trade_options/option_history/ended_contract_columns.h"

#include "utils/common/qd_utils.h"
#include "utils/translation/texts.h"

namespace EndedContractColumns {

namespace {

// An empty amount is formatted as zero, so these cells show a number even when the contract
// carries none.
QString endedAmount(const QString& text, int decimals) {
  return QDUtils::formatMoney(text.isEmpty() ? QStringLiteral("0") : text, decimals);
}

}  // namespace

QString cellText(const OptionsPositionInfo& c, int column) {
  switch (column) {
    case kContractNo: return c.contractNo;
    case kDirection: return Texts::serverWord(c.buySelldirection);
    case kStructure: return c.structStr;
    case kAccountCurrency: return c.accountCurrency;
    case kCommodity: return c.commodity;
    case kCode: return c.code;
    case kPrincipal: return endedAmount(c.principal, 0) + u' ' + c.principalCny;
    // A missing opening price shows as zero with its currency, whereas an empty last price below
    // shows "--" with no currency.
    case kOpenPrice: return QDUtils::formatMoney(c.openPrice.value_or(0.0), 4) + u' ' + c.cny;
    case kLastPrice:
      return c.lastPrice.isEmpty() ? QStringLiteral("--") : QDUtils::formatMoney(c.lastPrice, 4) + u' ' + c.cny;
    case kTradeDate: return c.tradeDate;
    case kTimeLimit: return c.timeLimit;
    case kCanNominalDate: return c.canNominalDate;
    case kDueDate: return c.dueDate;
    // Without a currency.
    case kSettleMoney: return endedAmount(c.settleMoney, 2);
    case kStatus: return Texts::serverWord(c.statusStr);
    // kActions lands here as well: its cell has no text of its own.
    default: return QString();
  }
}

// The entries must stand in the order of ColumnIndex, since a title is matched to its cell by
// position: entry 13, "结算金额", belongs to kSettleMoney. A column added to one must be added to the
// other at the same place.
const OptionContractColumns::ColumnSet& set() {
  static const OptionContractColumns::ColumnSet columns{{{"合约编号", 80, 110},
                                                         {"方向", 60, 80},
                                                         {"结构", 60, 80},
                                                         {"交易账户币种", 100, 170},
                                                         {"标的名称", 100, 140},
                                                         {"标的代码", 80, 130},
                                                         {"名义本金", 160},
                                                         {"期初价", 140},
                                                         {"最终价", 140},
                                                         {"交易日", 100},
                                                         {"期限", 60},
                                                         {"可行权日", 100, 110},
                                                         {"最终日期", 100},
                                                         {"结算金额", 160},
                                                         {"状态", 80},
                                                         {"操作", 80}},
                                                        cellText,
                                                        kActions,
                                                        -1};
  return columns;
}

OptionContractColumns::Options options(const QString& structureTitleKey) {
  OptionContractColumns::Options o;
  o.structureTitleKey = structureTitleKey;
  o.exerciseLink = false;
  // The pointer stays valid after the return because set() hands out a function-local static,
  // built once on the first call.
  o.set = &set();
  return o;
}

}  // namespace EndedContractColumns
