#pragma once

#include "utils/common/ordered_json_map.h"

#include <QString>

// Body of a currency exchange.
struct ReqExchangeCurrency {
  QString currency;
  QString tcurrency;
  QString amount;
  QString remark;

  OrderedJsonMap toJson() const;
};
