#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// The seeded funds data of the customers that no request changes: area
// lists, deposit channels and the receiving account.
namespace FundsDemoData {

// The provinces of a country, each with its cities ("label", "value" as a
// JSON integer, "children"); an empty list for a country without them.
QJsonArray areas(const QString& countryId);
// The deposit channels with every key in its JSON type: one disabled, the
// USDT channel 5 among them.
QJsonArray chargeChannels();
// The protocols channel 5 takes.
QStringList chargeProtocols();
// The receiving account as the HTML the server keeps, with a picture on the
// broker's own address that nothing serves: a client that shows the text
// must never ask for it.
QString receivingAccountHtml(const QString& restBase);
inline constexpr char kReceivingPicturePath[] = "/deposit/receiving/seal.png";

}  // namespace FundsDemoData
