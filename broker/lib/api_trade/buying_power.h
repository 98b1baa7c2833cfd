#pragma once

#include <QtGlobal>

class LocalBroker;

// What a customer may spend on buys, in HKD: the wallet's available
// principal worked out as the client works it out from the records the
// broker serves, so that the quantity a buy form shows as buyable at a price
// is the quantity the order checks accept there. For the HKD and the CNH
// unit: the cash, less what open orders hold, plus the result of the unit's
// positions (Hong Kong shares for HKD, A shares for CNH), less their
// maintenance margin (value × margin rate); the USD unit's served available
// cash; CNH and USD taken to HKD at the stock SELL rates. A position is
// valued at the last price its quotes showed, else at the price the
// positions list reports (its previous close while that is 0).
namespace BuyingPower {

double ofCustomer(LocalBroker& broker, qint64 uid);

}  // namespace BuyingPower
