#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The seeded financing data of the customers: the choices of the
// application form, the contracts and the figures of an early termination.
namespace FinanceDemoData {

QJsonObject configure();
// Every contract of the customer, or only the one of `id` when one is given.
QJsonArray records(qint64 uid, const QJsonValue& id);
// Whether contract `id` is the customer's.
bool owns(qint64 uid, qint64 id);
QJsonObject stopBook();

}  // namespace FinanceDemoData
