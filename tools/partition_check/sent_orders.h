#pragma once

#include <QList>
#include <QObject>
#include <QString>

// The orders the check writes to the client's trade socket, each known by a
// quantity of its own (the broker's records and its printed reads name it),
// with the answer the client gave its sender.
struct SentOrder {
  int quantity = 0;
  QString label;
  qint64 sentMs = 0;
  qint64 answeredMs = -1;  // -1: not answered yet
  QString answer;
  // "unknown" or "not sent": the customer was told it may not, or did not, go.
  bool givenUp = false;
};

class SentOrders : public QObject {
 public:
  explicit SentOrders(qint64 userId) : userId_(userId) {}

  // Sends an order through SocketManager as the order forms do; answers its index.
  qsizetype send(int quantity, const QString& label);
  const SentOrder& at(qsizetype index) const { return orders_.at(index); }
  const QList<SentOrder>& all() const { return orders_; }

 private:
  qint64 userId_;
  QList<SentOrder> orders_;
};
