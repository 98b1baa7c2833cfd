#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

class LocalBroker;
struct OptionOpenOrder;

// What an option order query asks for; empty texts and "0" choose all.
struct OptionOrderFilter {
  QString orderNo;
  QString codeOrName;
  QDate from;  // invalid: no bound
  QDate to;
  qint64 status = 0;
  qint64 orderType = 0;
};

// Every customer's option orders, open and exercise, as the order detail
// records them (one JSON object each, the list record a subset of it). Seeded
// per customer on first use with orders of today and of earlier days in every
// state; open orders made from quotes in the option book join at the next
// query. Changeable orders (state 3, `canUpdate` 1) can be revoked, which
// closes them, or modified within their limits.
class OptionOrderDesk {
 public:
  static constexpr qint64 kChangeableState = 3;
  static constexpr qint64 kClosedState = 7;

  static OptionOrderDesk& of(LocalBroker& broker);
  void attach(LocalBroker* broker) { broker_ = broker; }

  // The customer's orders, newest first (seeded, and the quotes' orders taken over).
  const QList<QJsonObject>& orders(qint64 uid);
  QJsonObject* order(qint64 uid, qint64 id);
  // A customer whose orders include `id`, among those the desk has seen.
  std::optional<qint64> orderOwner(qint64 id) const;
  // One page of the orders `filter` keeps, and how many it keeps in all.
  QJsonArray page(qint64 uid, const OptionOrderFilter& filter, qint64 pageNum, qint64 pageSize, qint64* count);
  // A new exercise order on `contract` (a contract record of the book);
  // it is changeable.
  QJsonObject& addExercise(qint64 uid, const QJsonObject& contract, const QString& principal, qint64 priceType,
                           const QString& orderPrice, const QString& orderTime, const QString& ykMoney);

  // The list record of an order: the detail without its detail-only keys.
  static QJsonObject listRecord(const QJsonObject& detail);
  static QString stateText(qint64 state);
  static QString wayText(qint64 priceType);
  static bool changeable(const QJsonObject& order);

 private:
  struct Customer {
    bool seeded = false;
    QList<QJsonObject> orders;  // newest first
    QSet<qint64> takenOver;     // ids of the option book's open orders already here
  };

  Customer& customer(qint64 uid);
  void seed(qint64 uid, Customer& customer);
  void takeOverOpenOrders(qint64 uid, Customer& customer);
  QJsonObject fromOpenOrder(const OptionOpenOrder& order) const;
  qint64 nowMs() const;

  LocalBroker* broker_ = nullptr;
  QHash<qint64, Customer> customers_;
  qint64 nextId_ = 6001;
};
