#pragma once

#include "pages/trade/pc/trade_options/option_trade/option_trade_page.h"

// The receipts' "持仓": the contract list with receipts (otype 1), the third
// column titled "保证金", "详情" alone (no exercise) opening the receipt detail.
class ReceiptTradePage final : public ContractListPage {
 public:
  explicit ReceiptTradePage(QWidget* parent = nullptr);
};
