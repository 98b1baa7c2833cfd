#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

class LocalBroker;

// What the statement paths were asked to do, for tests: every statement
// mailed, by customer and date; and the capital-flow rows of the requests
// under review that the money paths accepted. One per broker.
class WalletState {
 public:
  struct SentBill {
    qint64 uid;
    QString date;
  };

  static WalletState& of(LocalBroker& broker);

  void recordSent(qint64 uid, const QString& date) { sent_.append({uid, date}); }
  const QList<SentBill>& sent() const { return sent_; }

  // A row of a request under review, listed before the customer's history.
  void addPendingFlow(qint64 uid, const QJsonObject& row) { pending_[uid].prepend(row); }
  // The customer's pending rows of "type" `rowType` dated within
  // ["yyyy-MM-dd" start, end], newest first.
  QJsonArray pendingFlows(qint64 uid, qint64 rowType, const QString& start, const QString& end) const;

 private:
  QList<SentBill> sent_;
  QHash<qint64, QList<QJsonObject>> pending_;
};
