#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The seeded funds data of the customers that no request changes: area
// lists, deposit channels and receiving accounts.
namespace FundsDemoData {

// The provinces of a country, each with its cities ("label", "value" as a
// JSON integer, "children"); an empty list for a country without them.
QJsonArray areas(const QString& countryId);
QJsonArray chargeChannels();
QJsonArray receivingAccounts();

}  // namespace FundsDemoData
