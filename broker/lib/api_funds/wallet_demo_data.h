#pragma once

#include <QDate>
#include <QJsonArray>
#include <QString>

#include <optional>

// The seeded statements (every weekday) and capital flows of a customer: every record type
// over the 60 days up to the broker's today, with every status text the
// client colours and one it does not know, rows without an arrived amount,
// transfers out, and results of both signs and zero. Rows depend only on the
// customer's account and the date, so any query sees the same history.
namespace WalletDemoData {

// The lists the flow paths answer.
enum class FlowList { kCash, kTransfer, kFee, kProfitLoss, kDividend };

inline constexpr int kHistoryDays = 60;

// Rows of `list` (of "type" `type`, none: the list's own rows) whose day lies
// in [start, end], newest first.
QJsonArray flows(FlowList list, std::optional<qint64> type, const QString& accountNo, const QDate& today,
                 const QDate& start, const QDate& end);
// One statement {"date","name"} per weekday of [start, end], newest first.
QJsonArray statements(const QDate& start, const QDate& end);
// Whether the customer has a statement of `date` ("yyyy-MM-dd", a weekday).
bool hasStatement(const QString& date);

}  // namespace WalletDemoData
