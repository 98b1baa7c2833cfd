#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

// The seeded OTC option and receipt data of the demo user: contracts,
// enquiries with their quotes, and option orders.
namespace OptionDemoData {

// Contracts of "otype" 0 (options) or 1 (receipts); `ended` lists the
// terminated ones.
QJsonArray contracts(qint64 otype, bool ended);
// One contract with its exercise records, or nothing for an unknown id.
QJsonValue contract(const QString& id);
QJsonArray inquiries();
// The quotes of one enquiry.
QJsonArray inquiryQuotes(const QString& uids);
QJsonArray orders();
QJsonValue order(const QString& id);

}  // namespace OptionDemoData
