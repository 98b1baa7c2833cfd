#pragma once

#include "utils/common/ordered_json_map.h"

#include <QJsonObject>

#include <optional>

// What may be withdrawn (or transferred) now in the queried currency, and
// the penalty-interest rate on it: the reply's data. Every value is a JSON
// number; a missing one or one of another type builds no record.
struct FxCashModel {
  double currentCash = 0;
  double interest = 0;  // exactly 0: no penalty
  double withDrawcash = 0;
  double remainderCash = 0;
  double levleRecordId = 0;

  static std::optional<FxCashModel> fromJson(const QJsonObject& json);
  OrderedJsonMap toJson() const;

  bool operator==(const FxCashModel&) const = default;
};
