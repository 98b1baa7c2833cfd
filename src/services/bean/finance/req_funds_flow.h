#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

#include <optional>

// Body of the deposit, withdrawal, transfer, profit-and-loss and fee flow
// queries. "type" (3 deposits, 4 withdrawals) is written only when set.
struct ReqFundsFlow {
  QString startDate;
  QString endDate;
  std::optional<qint64> type;

  OrderedJsonMap toJson() const;
};
