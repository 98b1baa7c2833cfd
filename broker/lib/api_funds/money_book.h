#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class LocalBroker;
class TradeBook;

// Money leaving a customer's units: what may be exchanged, withdrawn and
// transferred between the accounts of an institution, and the requests
// under review. Amounts are whole cents. One per broker.
//
// An accepted request withholds its amount from the unit's available
// principal (the unit's cash stays until the review), takes it off the
// account's transferable amount for a transfer, lists a pending row in the
// customer's capital flow and pushes the asset change to the customer.
class MoneyBook {
 public:
  // What the withdrawal query answers for one currency.
  struct Withdrawable {
    qint64 currentCents = 0;  // may be negative (financing owed)
    double interest = 0;      // penalty rate, 0: none
  };
  // One account of an institution.
  struct InstitutionAccount {
    qint64 id = 0;
    QString organCode;
    QString name;
    QHash<QString, qint64> transferableCents;  // by currency
    double interest = 0;
  };
  // Owed on financing in USD, so that a customer's USD withdrawable amount
  // is negative while its available principal is below it.
  static constexpr qint64 kUsdFinancingCents = 6'000'000;
  static constexpr double kCnhPenaltyRate = 0.01;
  static constexpr double kInstitutionPenaltyRate = 0.02;

  static MoneyBook& of(LocalBroker& broker);

  static bool isCurrency(const QString& code);
  // A decimal amount text with at most two decimals ("1000.5", "12."), or a
  // JSON number's text; nothing for anything else, exponents included.
  static std::optional<qint64> centsOf(const QString& text);
  // Cents as the amounts of replies and rows: "1234.50".
  static QString amountText(qint64 cents);

  bool isFrozen(qint64 uid) const;
  // The available principal of the customer's unit in `currency` (0 without one).
  qint64 availableCents(qint64 uid, const QString& currency) const;
  Withdrawable withdrawable(qint64 uid, const QString& currency) const;

  // The institution accounts the customer may move money between.
  QList<InstitutionAccount>& institution(qint64 uid);
  InstitutionAccount* institutionAccount(qint64 uid, const QString& id);
  // A customer (other than `uid`) whose institution has the account `id`.
  std::optional<qint64> institutionOwner(qint64 uid, const QString& id);
  static QJsonObject accountJson(const InstitutionAccount& account);

  // An accepted request: `cents` of `currency` withheld, a pending row of
  // `rowType` ("typestr") in the capital flow, the asset change pushed.
  void accept(qint64 uid, qint64 rowType, const QString& typestr, const QString& currency, qint64 cents,
              const QString& targetCurrency = {}, const QString& mark = {});
  // Only the pending row, in status `statusStr`, for requests that hold no
  // money; `direction` 1 money in, 2 money out.
  void listPending(qint64 uid, qint64 rowType, const QString& typestr, const QString& statusStr, qint64 direction,
                   const QString& currency, qint64 cents, const QString& targetCurrency = {}, const QString& mark = {});

 private:
  LocalBroker* broker_ = nullptr;
  QHash<qint64, QList<InstitutionAccount>> institutions_;
  qint64 nextOrder_ = 1;
};
