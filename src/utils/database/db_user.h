#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

struct MobileLoginInfo;

// The stored user: one row of the table "User", keyed by the column names.
// Every field may be absent; a record with every field absent stands for
// "no row".
struct DBUser {
  static constexpr qint64 kFrozenState = 2;

  std::optional<qint64> userId;
  std::optional<QString> mail;
  std::optional<QString> mobile;
  std::optional<QString> mobileNo;    // masked for display
  std::optional<QString> mailNo;      // masked for display
  std::optional<QString> mobileType;  // area code
  std::optional<QString> examineStatus;
  std::optional<QString> realName;
  std::optional<QString> male;  // "1" male
  std::optional<QString> riskAuthState;
  std::optional<qint64> grantLoginState;  // 1 automatic trade-account login authorised, 2 not
  std::optional<qint64> organUserType;
  std::optional<qint64> rqstate;  // 1 securities lending allowed
  std::optional<qint64> annualState;
  std::optional<QString> annualMark;
  std::optional<qint64> algorithmState;  // 1 on, 2 off, 3 disabled
  std::optional<qint64> state;           // 2 frozen

  bool isEmpty() const;
  bool isFrozen() const { return state == kFrozenState; }

  // From a row (or any map of the column names); a value of another type
  // than the column's reads as absent.
  static DBUser fromJson(const QJsonObject& row);
  // The 17 columns in table order, absent ones as null.
  OrderedJsonMap toJson() const;
  static DBUser fromMobileLoginInfo(const MobileLoginInfo& info);

  bool operator==(const DBUser&) const = default;
};
