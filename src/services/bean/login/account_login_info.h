#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// What a trade-account login (or the login authorisation) answers.
struct AccountLoginInfo {
  std::optional<QString> token;
  std::optional<qint64> type;
  std::optional<qint64> futuresUserId;
  std::optional<QString> accountNo;
  std::optional<qint64> followNo;
  std::optional<qint64> accountCate;
  std::optional<qint64> applyId;
  std::optional<qint64> expireRemind;
  std::optional<QString> expireDate;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<AccountLoginInfo> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};
