#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One bound bank card of the card list. A missing or null text reads as "",
// a missing or null "id" as 0; a member of another JSON type makes no card.
struct BankListModel {
  QString cardNo;
  QString cardNoEdit;  // the number the views and forms show
  QString bankName;
  QString cardType;
  QString logo;
  QString backImg;
  qint64 id = 0;
  QString bankCode;  // "QTYH": a bank that is not in the bank list
  QString province;
  QString country;  // empty stands for country id 1
  QString city;
  QString branchName;  // for "QTYH" the free-text details of the bank
  QString bankUser;
  QString bankAccount;  // a corporate account's name
  QString swiftCode;
  QString pathCode;
  QString bankAddress;
  // Not JSON: the card loaders of the money dialogs set it (tailOf).
  QString cardTail;

  static constexpr char kOtherBankCode[] = "QTYH";

  static std::optional<BankListModel> fromJson(const QJsonObject& json);
  // A reply's list: nothing when it is no array or one element is no card.
  static std::optional<QList<BankListModel>> listFromJson(const QJsonValue& json);
  // The same list with each card's `cardTail` set, as the money dialogs show it.
  static std::optional<QList<BankListModel>> listWithTails(const QJsonValue& json);
  // The 17 keys in their fixed order, "id" as a number.
  OrderedJsonMap toJson() const;

  bool isOtherBank() const { return bankCode == QLatin1String(kOtherBankCode); }
  // The last 4 characters of a number longer than 4, else "".
  static QString tailOf(const QString& cardNoEdit);

  bool operator==(const BankListModel&) const = default;
};
