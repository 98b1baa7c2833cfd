#pragma once

#include "api_trade/trade_book.h"
#include "universe/universe_generator.h"

// The books the broker's customers start with, on universe securities and
// the prices of the broker's clock at the time of seeding. The demo customer
// (42) holds a long Hong Kong stock, a long US stock, a short A share in
// "CNY", a long depositary receipt (stock type 4), a suspended stock the
// server prices at 0 and a stock at an average price of 0; it has about 40
// trading days of orders and deals, today's orders in every status "1" to
// "9" (five still open, three of them of one algorithmic order) and five
// algorithmic orders (statuses "2" with those orders, "3", "1", none, "1"). The trader (47) holds
// 3,000 of the Hong Kong stock with a lending line of 2,000 shares on it;
// every other customer holds 500 of it. Each has an HKD, a CNH and a USD
// unit, whose cash is its net deposits and covers the margin of what it
// holds; the day opens with the book as seeded.
namespace TradeSeed {

inline constexpr int kHistoryDays = 40;
inline constexpr qint64 kTraderLending = 2000;
// What the last security of the lending pool shows as available: lent beyond its credit.
inline constexpr qint64 kOverLent = -200;
// The uid of the algorithmic order (id 1) that today's seeded orders belong to.
inline constexpr qint64 kAlgoWithOrders = 600001;

const UniverseRecord& heldHongKong();  // 00700_XHKG
const UniverseRecord& heldUs();
const UniverseRecord& shortMainland();  // 600519_XSHG
const UniverseRecord& receipt();        // a Hong Kong security of stock type 4
const UniverseRecord& suspended();
// A Hong Kong stock held at an average price of 0 (shares received free).
const UniverseRecord& freeShares();  // 00005_XHKG
// The Hong Kong securities of the lending pool.
QList<const UniverseRecord*> lendingPool();

CustomerBook forCustomer(qint64 uid, qint64 nowMs);

}  // namespace TradeSeed
