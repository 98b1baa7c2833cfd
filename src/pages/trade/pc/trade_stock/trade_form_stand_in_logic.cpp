/*
 * Resolves a clicked security to a record, stores it and passes it to the trade page; a click that
 * resolves to nothing leaves the stored one unchanged.
 */
#include "pages/trade/pc/trade_stock/trade_form_stand_in_logic.h"

#include "pages/trade/pc/trade_logic.h"
#include "router/controller_registry.h"

void TradeFormStandInLogic::clickStock(const QString& innerCode, const StockRef& stockInfo) {
  TradeLogic* trade = ControllerRegistry::find<TradeLogic>();
  const StockRef stock = stockInfo ? stockInfo : trade ? trade->universeRecord(innerCode) : StockRef();
  if (!stock) return;
  stock_ = stock;
  if (trade) trade->onStockClick(stock);
}
