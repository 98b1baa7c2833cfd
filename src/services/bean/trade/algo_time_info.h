#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The configuration of algorithmic orders: sub-order intervals (seconds) and
// sub-order size limits (shares), as decimal texts that may be absent.
struct AlgoTimeInfo {
  std::optional<QString> twaptime;
  std::optional<QString> vwaptime;
  std::optional<QString> triggertime;  // carried, not used
  std::optional<QString> twapNumLimit;
  std::optional<QString> vwapNumLimit;
  std::optional<QString> triggerNumLimit;

  // A member of another JSON type than text fails the whole record.
  static std::optional<AlgoTimeInfo> fromJson(const QJsonObject& json);
  // All six keys in the order above; an absent text as null.
  OrderedJsonMap toJson() const;

  bool operator==(const AlgoTimeInfo&) const = default;
};
