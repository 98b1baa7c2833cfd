#pragma once

#include "pages/trade/pc/trade_stock/trade_form/trade_form_state.h"

// The sell form: the shared fields and its figures.
struct TradeSellState : TradeFormState {
  qint64 availableCount = 0;  // sellable quantity, the position's plus `kynum`
  qint64 kynum = 0;           // the rules' securities-lending quantity
  double sellAmount = 0;      // price × quantity, "预估总金额"
};
