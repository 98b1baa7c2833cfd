#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One account of the user's institution. Every value is kept as its text,
// whatever its JSON type: a number as its shortest decimal text (4801, not
// 4801.0), null or a missing key as "".
struct AccountTransfer {
  QString id;
  QString organCode;
  QString name;
  QString money;

  static AccountTransfer fromJson(const QJsonObject& json);
  // A reply's list: nothing when it is no array or an element is no object.
  static std::optional<QList<AccountTransfer>> listFromJson(const QJsonValue& json);
  OrderedJsonMap toJson() const;

  bool operator==(const AccountTransfer&) const = default;
};
