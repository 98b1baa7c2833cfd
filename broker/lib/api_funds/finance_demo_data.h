#pragma once

#include <QJsonArray>
#include <QJsonObject>

// The seeded financing data of the demo user: the choices of the
// application form, the contracts and the figures of an early termination.
namespace FinanceDemoData {

QJsonObject configure();
// Every contract, or only the one of `id` when one is given.
QJsonArray records(const QJsonValue& id);
QJsonObject stopBook();

}  // namespace FinanceDemoData
