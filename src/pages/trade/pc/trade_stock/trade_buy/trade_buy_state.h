#pragma once

#include "pages/trade/pc/trade_stock/trade_form/trade_form_state.h"

// The buy form: the shared fields and its figures.
struct TradeBuyState : TradeFormState {
  qint64 canBuyCount = 0;    // affordable quantity, "可买股数"
  double depositAmount = 0;  // margin the order would take, "保证金占用"
  double marginRatio = 0;    // the rules' margin rate in percent, "保证金比例"
};
