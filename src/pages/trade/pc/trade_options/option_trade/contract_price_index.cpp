/*
 * Refills the map from inner code to row numbers, leaving out rows without a code.
 */
#include "pages/trade/pc/trade_options/option_trade/contract_price_index.h"

void ContractPriceIndex::rebuild(const QList<OptionsPositionInfo>& rows) {
  rows_.clear();
  rows_.reserve(rows.size());
  for (int i = 0; i < rows.size(); ++i)
    if (!rows[i].innerCode.isEmpty()) rows_.insert(rows[i].innerCode, i);
}
