#pragma once

#include "pages/trade/pc/trade_stock/trade_form_stand_in_logic.h"

// Controller of the buy form; takes the securities handed to the form.
class TradeBuyLogic final : public TradeFormStandInLogic {
  Q_OBJECT
 public:
  using TradeFormStandInLogic::TradeFormStandInLogic;
};
