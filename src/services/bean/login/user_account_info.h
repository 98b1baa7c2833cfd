#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One trade account of the signed-in user. All four members are JSON
// strings; "accountType" and "status" hold decimal numbers (type 3 is the
// securities account; status 0 not opened, 1 logged in, 2 waiting for the
// trade password).
struct UserAccountInfo {
  std::optional<QString> accountNo;
  std::optional<QString> accountType;
  std::optional<QString> statusStr;
  std::optional<QString> status;

  // Nothing when a member has another JSON type than the server promises.
  static std::optional<UserAccountInfo> fromJson(const QJsonObject& json);
  // Every member in the reply's order; an absent one as null.
  OrderedJsonMap toJson() const;
};
