#pragma once

#include "pages/trade/pc/trade_options/option_trade/option_contract_columns.h"

// The sixteen columns of the terminated lists (options and receipts): the
// final price, the final date and the settlement amount in place of the live
// price, the exercisable notional and the profit, and "详情" alone.
namespace EndedContractColumns {

enum ColumnIndex {
  kContractNo,
  kDirection,
  kStructure,
  kAccountCurrency,
  kCommodity,
  kCode,
  kPrincipal,
  kOpenPrice,
  kLastPrice,
  kTradeDate,
  kTimeLimit,
  kCanNominalDate,
  kDueDate,
  kSettleMoney,
  kStatus,
  kActions,
  kCount
};

const OptionContractColumns::ColumnSet& set();
QString cellText(const OptionsPositionInfo& contract, int column);
// The table options of a terminated list; `structureTitleKey` "保证金" for receipts.
OptionContractColumns::Options options(const QString& structureTitleKey);

}  // namespace EndedContractColumns
