/*
 * Stores the picked code, then hands its universe record to the trade controller if one is
 * registered.
 */
#include "pages/trade/pc/option/option_enquiry_logic.h"

#include "pages/trade/pc/trade_logic.h"
#include "router/controller_registry.h"

void OptionEnquiryLogic::clickStock(const QString& innerCode) {
  underlying_ = innerCode;
  TradeLogic* trade = ControllerRegistry::find<TradeLogic>();
  if (trade) trade->onStockClick(trade->universeRecord(innerCode));
}
