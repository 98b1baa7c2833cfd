#pragma once

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The seeded financing data: the choices of the application form, each
// customer's contracts as the broker starts with them and the figures of an
// early termination.
namespace FinanceDemoData {

// Five lists of {"ID", "Content"}. Ratio "1:3" has two warning-line items
// (the first and the last differ); ratio "1:5" has no line items.
QJsonObject configure();

// A contract with all 23 keys in their JSON types.
QJsonObject contract(qint64 id, const QString& accountNo, const QString& statusVal, qint64 renewalType);
// The customer's contracts at start, in list order: user 46 has two in
// "effect" (the first is its stored application), "stopCheck", "stopSign",
// "changeCheck" and "stop"; the demo user 42 only "expire", "applyCheck" and
// "applyFail"; anyone else none.
QJsonArray seededContracts(qint64 uid, const QString& accountNo);

// The status text the server shows for a status code.
QString statusText(const QString& statusVal);
// The renewal text of a renewal type.
QString renewalText(qint64 renewalType);

// How far the last trading date of a seeded contract lies from now.
enum class LastTradeDay { kDaysAhead, kLaterToday, kPast };
LastTradeDay lastTradeDayOf(qint64 contractId);

// Figures of a termination for `realName` with `stopDate`; with or without
// the penalty.
QJsonObject stopBook(const QString& realName, const QString& stopDate, bool withPenalty);

}  // namespace FinanceDemoData
