#pragma once

#include <QtGlobal>

class LocalBroker;

// What a customer may spend on the margin of buys and short sales, in HKD:
// the wallet's available principal as the client works it out from the
// records the broker serves (AssetFigures: each unit's cash and positions'
// result, less its frozen money, its positions' maintenance margin and the
// margin open orders hold; CNH and USD taken to HKD at the stock SELL
// rates), so that the quantity a buy form shows as buyable at a price is the
// quantity the order checks accept there.
namespace BuyingPower {

double ofCustomer(LocalBroker& broker, qint64 uid);

}  // namespace BuyingPower
