#pragma once

#include "pages/splash/insertion_ordered_map.h"
#include "services/bean/common/rate_info.h"

#include <QString>

// Exchange rates to HKD from the rate table the start-up loads. A rate that
// is missing, empty or not a number converts at 1 (one warning per name).
namespace calculation_fund {

using RateTable = InsertionOrderedMap<RateInfo>;

// The named rate, or 1.
double rateValue(const RateTable& rates, const QString& name);
// Every name warns again (tests).
void forgetRateWarnings();

// "RATE_" + FROM + "_HKD_STOCK_" + SIDE; `to` is not part of the name (every
// rate converts to HKD). Uses the rate table of the registered splash
// controller, 1 when there is none.
double getOptionRate(const QString& from, const QString& to, const QString& side);
double getOptionRate(const RateTable& rates, const QString& from, const QString& side);

// The SELL/BUY rate to HKD of a position type: 2 US, 3 mainland; any other
// type is already HKD (1, no lookup).
double getSellRate(qint64 type, const RateTable& rates);
double getBuyRate(qint64 type, const RateTable& rates);

}  // namespace calculation_fund
