/*
 * Works out a customer's available principal afresh from the trade book on each call.
 */
#include "api_trade/buying_power.h"

#include "api_trade/asset_figures.h"
#include "api_trade/trade_book.h"

namespace BuyingPower {

double ofCustomer(LocalBroker& broker, qint64 uid) {
  return AssetFigures(broker).wallet(TradeBook::of(broker).customer(uid)).fycash;
}

}  // namespace BuyingPower
