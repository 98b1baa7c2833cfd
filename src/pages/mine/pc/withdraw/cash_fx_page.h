#pragma once

#include "pages/mine/pc/money/money_fx_page.h"
#include "pages/mine/pc/withdraw/trade_with_drop_logic.h"

// "提现罚息提示": the penalty confirmation of a withdrawal, 360 wide in
// Simplified Chinese and 420 otherwise. "提交申请" sends the withdrawal.
class CashFxPage final : public MoneyFxPage {
 public:
  CashFxPage(QWidget* window, const CashFxRequest& request, std::function<void()> afterSuccess);

  static int widthFor(bool chinese) { return chinese ? 360 : 420; }
};
