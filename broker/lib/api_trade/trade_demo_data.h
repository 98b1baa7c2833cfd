#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The seeded trading data of the demo user: positions in Hong Kong, US and
// A-share stocks, the unit assets, orders, deals, the lending pool and the
// algorithmic orders.
namespace TradeDemoData {

// Long HKD, long USD, short "CNY" (A-share), a long HKD depositary receipt
// (stock type 4) and a suspended HKD stock priced 0, in this order.
QJsonArray positions();
// The wallet (unit 0) first, then HKD, CNH and USD.
QJsonArray unitAssets();
// Trading rules of one security.
QJsonObject minChange(qint64 stockId);
// "cancel" 1 with "type" 1 lists the open orders, "type" 2 every order;
// a set "algoId" keeps the orders of that algorithmic order.
QJsonArray orders(const QJsonValue& type, const QJsonValue& algoId);
QJsonArray deals();
QJsonArray dealSummary();
QJsonArray lendingPool();
// Every algorithmic order, or those of one "algoType" (1 TWAP, 2 VWAP, 3 Trigger).
QJsonArray algorithms(const QJsonValue& algoType);
QJsonObject algoTimeConfigure();

}  // namespace TradeDemoData
