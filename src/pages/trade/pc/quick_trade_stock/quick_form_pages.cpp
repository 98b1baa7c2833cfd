/*
 * Builds the quick window's buy and sell pages from the trade page's forms, adding only the quick
 * layout and an object name for each.
 */
#include "pages/trade/pc/quick_trade_stock/quick_form_pages.h"

QuickBuyPage::QuickBuyPage(QuickBuyLogic* logic, QWidget* parent, const InsertionOrderedMap<StockRef>* universe)
    : TradeBuyPage(logic, TradeFormLayout::quick(), parent, universe) {
  setObjectName(QStringLiteral("QuickBuyPage"));
}

QuickSellPage::QuickSellPage(QuickSellLogic* logic, QWidget* parent, const InsertionOrderedMap<StockRef>* universe)
    : TradeSellPage(logic, TradeFormLayout::quick(), parent, universe) {
  setObjectName(QStringLiteral("QuickSellPage"));
}
