#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of the bank-card list: "1" card page and offline deposit, "2" withdrawal.
struct ReqBankList {
  QString type;

  OrderedJsonMap toJson() const;
};
