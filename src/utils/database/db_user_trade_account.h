#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

struct MobileLoginInfo;
struct UserAccountInfo;

// One stored trade account: a row of the table "UserTradeAccount", keyed by
// the column names. Every field may be absent; a record with every field
// absent stands for "no row".
struct DBUserTradeAccount {
  static constexpr qint64 kSecuritiesType = 3;
  static constexpr qint64 kStatusNotOpened = 0;
  static constexpr qint64 kStatusLoggedIn = 1;
  static constexpr qint64 kStatusAwaitingPassword = 2;

  std::optional<qint64> userId;
  std::optional<qint64> accountType;  // 3 securities
  std::optional<QString> accountNo;
  std::optional<qint64> status;      // 0 not opened, 1 logged in, 2 opened, waiting for the trade password
  std::optional<QString> statusStr;  // the server's status text
  std::optional<qint64> accountCate;
  std::optional<qint64> followNo;
  std::optional<qint64> applyId;
  std::optional<qint64> expireRemind;  // 1 show the financing expiry reminder
  std::optional<QString> expireDate;

  bool isEmpty() const;

  // From a row (or any map of the column names); a value of another type
  // than the column's reads as absent.
  static DBUserTradeAccount fromJson(const QJsonObject& row);
  // The 10 fields, absent ones as null.
  OrderedJsonMap toJson() const;
  // `userId` of the user, `accountType` and `status` parsed from their texts,
  // `accountNo` and `statusStr`; the other five stay absent.
  static DBUserTradeAccount fromTradeAccount(const UserAccountInfo& account, const MobileLoginInfo& user);

  // A decimal integer text (optional sign, digits only); nothing otherwise.
  static std::optional<qint64> parseIntegerText(const std::optional<QString>& text);

  bool operator==(const DBUserTradeAccount&) const = default;
};
