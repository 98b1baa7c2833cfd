#pragma once

#include "pages/trade/pc/quick_trade_stock/quick_form_services.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_logic.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_logic.h"

// The quick order window's forms: the trade page's buy and sell forms for
// limit orders only, with the window's differences (TradeFormOptions::quick).
// The window owns them; nothing looks them up.
class QuickBuyLogic final : public TradeBuyLogic {
  Q_OBJECT
 public:
  explicit QuickBuyLogic(TradeFormServices services = QuickFormServices::real())
      : TradeBuyLogic(new TradeBuyState(), std::move(services)) {
    setOptions(TradeFormOptions::quick());
  }
};

class QuickSellLogic final : public TradeSellLogic {
  Q_OBJECT
 public:
  explicit QuickSellLogic(TradeFormServices services = QuickFormServices::real())
      : TradeSellLogic(new TradeSellState(), std::move(services)) {
    setOptions(TradeFormOptions::quick());
  }
};
