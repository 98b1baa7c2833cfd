#pragma once

#include "pages/mine/pc/money/money_fx_page.h"
#include "pages/mine/pc/transfer/my_transfer_logic.h"

// "转账罚息提示": the penalty confirmation of a transfer, 360 wide in Simplified
// Chinese and 420 otherwise.
// "提交申请" sends the transfer.
class TransferFxPage final : public MoneyFxPage {
 public:
  TransferFxPage(QWidget* window, const TransferFxRequest& request, std::function<void()> afterSuccess);
};
