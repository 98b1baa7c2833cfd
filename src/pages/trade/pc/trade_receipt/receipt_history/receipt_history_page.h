#pragma once

#include "pages/trade/pc/trade_options/option_history/option_history_page.h"

// The receipts' "历史": terminated receipts, the third column titled
// "保证金", "详情" opening the receipt detail.
class ReceiptHistoryPage final : public EndedContractsPage {
 public:
  explicit ReceiptHistoryPage(QWidget* parent = nullptr);
};
