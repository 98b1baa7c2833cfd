#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The broker's fixed reference data of the common area.
namespace ReferenceData {

// The exchange rates ("data" of the rate query): the six stock rates of the
// wallet and the positions, the CNY/CNH and USD/CNY rates of the rates
// dialog (values with trailing zeros), and one name listed twice (the first
// counts).
QJsonArray rates();
// The value of the first rate named `name` (the one the client keeps); 1
// when there is none.
double rateValue(const QString& name);

// "data" of the select-list reply: {"data": {the thirteen lists}}.
QJsonObject selectLists();

}  // namespace ReferenceData
