#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The seeded funds data of the customers that no request changes: area
// lists, deposit channels, receiving accounts, institution accounts,
// statements and capital flows.
namespace FundsDemoData {

// The provinces of a country, each with its cities ("label", "value", "children").
QJsonArray areas(const QString& countryId);
QJsonArray chargeChannels();
QJsonArray receivingAccounts();
// What may be withdrawn of `cash`.
QJsonObject withdrawable(double cash);
// The institution accounts of these ids (main account first).
QJsonArray institutionAccounts(const QStringList& ids);
QJsonArray statements();
// Capital flows of one list of the securities account `accountNo`: "cash"
// deposits and withdrawals (type 3 or 4, both without one), "transfer",
// "dividend", "pnl", "fee".
QJsonArray flows(const QString& list, qint64 type, const QString& accountNo);

}  // namespace FundsDemoData
