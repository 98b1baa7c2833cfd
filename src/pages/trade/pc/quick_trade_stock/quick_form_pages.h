#pragma once

#include "pages/trade/pc/quick_trade_stock/quick_form_logic.h"
#include "pages/trade/pc/trade_stock/trade_buy/trade_buy_page.h"
#include "pages/trade/pc/trade_stock/trade_sell/trade_sell_page.h"

// The two pages of the quick order window: the trade page's forms laid out
// for the window (account row, fixed "限价" price type, narrower gaps).
class QuickBuyPage final : public TradeBuyPage {
  Q_OBJECT
 public:
  QuickBuyPage(QuickBuyLogic* logic, QWidget* parent, const InsertionOrderedMap<StockRef>* universe = nullptr);
};

class QuickSellPage final : public TradeSellPage {
  Q_OBJECT
 public:
  QuickSellPage(QuickSellLogic* logic, QWidget* parent, const InsertionOrderedMap<StockRef>* universe = nullptr);
};
