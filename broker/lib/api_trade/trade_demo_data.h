#pragma once

#include <QJsonObject>

// Trading settings the broker answers every customer alike.
namespace TradeDemoData {

// The time and quantity limits of algorithmic orders.
QJsonObject algoTimeConfigure();

}  // namespace TradeDemoData
