/*
 * Filters a customer's pending rows by type and by the first ten characters of createDate;
 * yyyy-MM-dd text sorts as its dates do, so plain string comparison serves.
 */
#include "api_funds/wallet_state.h"

#include "local_broker.h"

WalletState& WalletState::of(LocalBroker& broker) { return broker.component<WalletState>(); }

QJsonArray WalletState::pendingFlows(qint64 uid, qint64 rowType, const QString& start, const QString& end) const {
  QJsonArray rows;
  for (const QJsonObject& row : pending_.value(uid)) {
    const QString day = row.value(QStringLiteral("createDate")).toString().left(10);
    if (row.value(QStringLiteral("type")).toInteger() == rowType && day >= start && day <= end) rows.append(row);
  }
  return rows;
}
