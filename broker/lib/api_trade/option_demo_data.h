#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// The seeded OTC option and receipt data of the demo user: contracts and
// option orders (enquiries and quotes live in the option book).
namespace OptionDemoData {

// Contracts of "otype" 0 (options) or 1 (receipts); `ended` lists the
// terminated ones.
QJsonArray contracts(qint64 otype, bool ended);
// One contract with its exercise records, or nothing for an unknown id.
QJsonValue contract(const QString& id);
// The text of a contract status ("生效中" for 2, "待审核-行权" for 7, ...).
QString contractStatusText(qint64 status);
QJsonArray orders();
QJsonValue order(const QString& id);

}  // namespace OptionDemoData
