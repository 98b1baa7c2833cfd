#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The seeded funds data of the demo user that no request changes: area
// lists, deposit channels, receiving accounts, institution accounts,
// statements and capital flows.
namespace FundsDemoData {

// The provinces of a country, each with its cities ("label", "value", "children").
QJsonArray areas(const QString& countryId);
QJsonArray chargeChannels();
QJsonArray receivingAccounts();
QJsonObject withdrawable(const QString& currency);
QJsonArray institutionAccounts();
QJsonArray statements();
// Capital flows of one list: "cash" deposits and withdrawals (type 3 or 4,
// both without one), "transfer", "dividend", "pnl", "fee".
QJsonArray flows(const QString& list, qint64 type);

}  // namespace FundsDemoData
