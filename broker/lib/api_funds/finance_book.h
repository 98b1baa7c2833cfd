#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

class LocalBroker;

// The financing contracts as the broker keeps them while it runs, per
// customer, and the changes a real server makes to them. Every call names
// the customer (the user of the request's token); a customer only sees and
// changes its own contracts. A change answers nothing on success and the
// refusal's message otherwise. One per broker.
class FinanceBook {
 public:
  static FinanceBook& of(LocalBroker& broker);

  // The customer's contracts in list order; only the one of `id` when an
  // id is given (an unknown one gives an empty list).
  QJsonArray records(qint64 uid, const QJsonValue& id);
  std::optional<QJsonObject> contract(qint64 uid, qint64 id);
  // The customer holding contract `id`: the seeded contracts' ids are fixed
  // per customer, an application's new ids unique.
  std::optional<qint64> contractOwner(qint64 id);

  // The last trading date of contract `id` relative to `nowMs` (local
  // time): a date several days ahead, a time later today or a past date.
  std::optional<QString> lastTradeDate(qint64 uid, qint64 id, qint64 nowMs);
  // The designated termination day: the next weekday after `nowMs`.
  static QString stopDate(qint64 nowMs);

  // The first contract in "effect" goes to "stopCheck".
  std::optional<QString> applyStop(qint64 uid);
  // The customer's "stopSign" contract `id` goes to "stop"; `defaultDraw`
  // (1 or 2) is kept.
  std::optional<QString> confirmStop(qint64 uid, qint64 id, const QJsonValue& defaultDraw);
  std::optional<qint64> defaultDrawOf(qint64 uid, qint64 id) const;
  // A new "applyCheck" contract with the warning line, the closing line and
  // the year rate the configuration gives the ratio (the last item of its
  // "Content", empty when none); refused while one is in force, for IDs
  // outside the configuration and for another account than the customer's.
  std::optional<QString> apply(qint64 uid, const QString& customerAccount, const QString& accountNo,
                               const QString& leverRateId, const QString& effectMonthId);
  // The first contract in "effect" goes to "changeCheck" with the ratio
  // `rate` (a ratio's "Content").
  std::optional<QString> changeRate(qint64 uid, const QString& rate);
  // The expiry way (1 or 2) of the customer's contract `id`.
  std::optional<QString> renew(qint64 uid, qint64 id, const QJsonValue& types);

  // The contract text "合约不存在", answered for a contract that is not the customer's.
  static QString unknownContractText();

 private:
  QJsonArray& contractsOf(qint64 uid);
  QDateTime now() const;
  // Index of the contract in the customer's list, or -1.
  qsizetype indexOf(qint64 uid, qint64 id);
  void setStatus(QJsonArray& list, qsizetype index, const QString& statusVal);

  QHash<qint64, QJsonArray> contracts_;
  QHash<qint64, qint64> defaultDraws_;  // by contract id
  qint64 nextId_ = 7100;
  LocalBroker* broker_ = nullptr;
};
