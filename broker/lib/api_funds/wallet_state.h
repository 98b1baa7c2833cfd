#pragma once

#include <QList>
#include <QString>

class LocalBroker;

// What the statement paths were asked to do, for tests: every statement
// mailed, by customer and date. One per broker.
class WalletState {
 public:
  struct SentBill {
    qint64 uid;
    QString date;
  };

  static WalletState& of(LocalBroker& broker);

  void recordSent(qint64 uid, const QString& date) { sent_.append({uid, date}); }
  const QList<SentBill>& sent() const { return sent_; }

 private:
  QList<SentBill> sent_;
};
